#!/usr/bin/env bash
# Builds the .xlsx reader's fuzz target with clang and runs it, by default for 5 minutes:
#   bash bench/fuzz/run.sh [seconds]      (build folder: $VEL_FUZZ_BUILD, default build/fuzz)
# A crash, a hang (over 5 s) or memory over 1 GB stops it and leaves the input in the build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${VEL_FUZZ_BUILD:-$root/build/fuzz}"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DVEL_FUZZ=ON -DVEL_TESTS=OFF >/dev/null
cmake --build "$build" --target xlsx_fuzz -j"$(nproc)"

# Seeds: each fixture workbook as it is, and as the list of its parts that XlsxFuzz.cpp zips.
corpus="$build/xlsx-corpus"
mkdir -p "$corpus"
python3 - "$root/tests/platform/fixtures" "$corpus" <<'PY'
import pathlib, sys, zipfile
fixtures, corpus = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for book in fixtures.glob("*.xlsx"):
    (corpus / book.name).write_bytes(book.read_bytes())
    try:
        with zipfile.ZipFile(book) as z:
            parts = [n for n in z.namelist() if not n.startswith(("docProps/", "xl/theme/"))]
            seed = b"".join(n.encode() + b"\0" + z.read(n) + b"\0" for n in parts)
        (corpus / (book.stem + ".parts")).write_bytes(seed)
    except zipfile.BadZipFile:
        pass
PY
cd "$build"
"$build/bench/xlsx_fuzz" -rss_limit_mb=1024 -timeout=5 -max_len=65536 \
    -max_total_time="${1:-300}" -print_final_stats=1 "$corpus"
