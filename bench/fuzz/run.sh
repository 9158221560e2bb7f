#!/usr/bin/env bash
# Builds a workbook reader's fuzz target with clang and runs it, by default for 5 minutes:
#   bash bench/fuzz/run.sh [xlsx|xls] [seconds]   (build folder: $VEL_FUZZ_BUILD, default build/fuzz)
# A crash, a hang (over 5 s) or memory over 1 GB stops it and leaves the input in the build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${VEL_FUZZ_BUILD:-$root/build/fuzz}"
format=xlsx
if [[ "${1:-}" == xls || "${1:-}" == xlsx ]]; then
    format="$1"
    shift
fi
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DVEL_FUZZ=ON -DVEL_TESTS=OFF >/dev/null
cmake --build "$build" --target "${format}_fuzz" -j"$(nproc)"

# Seeds: each fixture workbook as it is, and in the form the target builds a workbook from
# (XlsxFuzz.cpp: the list of its parts; XlsFuzz.cpp: the workbook stream alone).
corpus="$build/${format}-corpus"
mkdir -p "$corpus"
python3 - "$root/tests/platform/fixtures" "$corpus" "$format" <<'PY'
import pathlib, struct, sys, zipfile
fixtures, corpus, fmt = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]


def workbook_stream(data):
    # The fixtures are small: one sector of allocation table, the stream in the big sectors.
    size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    fat_sector = struct.unpack_from("<I", data, 0x4C)[0]
    fat = struct.unpack_from("<%dI" % (size // 4), data, (fat_sector + 1) * size)
    sector, directory = struct.unpack_from("<I", data, 0x30)[0], b""
    while sector < len(fat) and len(directory) < 64 * size:
        directory += data[(sector + 1) * size:(sector + 2) * size]
        sector = fat[sector]
    for at in range(0, len(directory), 128):
        entry = directory[at:at + 128]
        name = entry[:struct.unpack_from("<H", entry, 64)[0]].decode("utf-16-le").rstrip("\0")
        if name == "Workbook":
            sector, length = struct.unpack_from("<II", entry, 116)
            stream = b""
            while sector < len(fat) and len(stream) < length:
                stream += data[(sector + 1) * size:(sector + 2) * size]
                sector = fat[sector]
            return stream[:length]
    return None


for book in fixtures.glob("*." + fmt):
    (corpus / book.name).write_bytes(book.read_bytes())
    if fmt == "xls":
        stream = workbook_stream(book.read_bytes())
        if stream:
            (corpus / (book.stem + ".stream")).write_bytes(stream)
        continue
    try:
        with zipfile.ZipFile(book) as z:
            parts = [n for n in z.namelist() if not n.startswith(("docProps/", "xl/theme/"))]
            seed = b"".join(n.encode() + b"\0" + z.read(n) + b"\0" for n in parts)
        (corpus / (book.stem + ".parts")).write_bytes(seed)
    except zipfile.BadZipFile:
        pass
PY
cd "$build"
"$build/bench/${format}_fuzz" -rss_limit_mb=1024 -timeout=5 -max_len=65536 \
    -max_total_time="${1:-300}" -print_final_stats=1 "$corpus"
