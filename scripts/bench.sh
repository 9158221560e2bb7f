#!/usr/bin/env bash
# Measures what users wait for against the database's own work, every figure a ratio of two
# timings taken in the same run on the same private database and server (build/var/bench): the
# data server, the grid, the order rows and their creation, the text routines, the report layer,
# weighing, rates, deliveries and balances. Each program runs VEL_BENCH_RUNS times (3 unless
# set); the run ends with one table of every figure's median, its aim and whether it holds.
# The server stops on exit. Builds first when a benchmark program is missing.
# Environment: VEL_BENCH_PORT (22101), VEL_BENCH_RUNS (3).
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VEL_ROOT"

BENCH="${VEL_BUILD_DIR}/bench/dataserver_bench"
[[ -x "$BENCH" && -x "${VEL_BUILD_DIR}/bin/dataserver" ]] || vel_build

export VEL_VAR="${VEL_BUILD_DIR}/var/bench"
export VEL_TEST_PORT="${VEL_BENCH_PORT:-22101}"
export VEL_DATASERVER_BIN="${VEL_BUILD_DIR}/bin/dataserver"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-${VEL_BUILD_DIR}/var/xdg-runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
RUNS="${VEL_BENCH_RUNS:-3}"
OUT="${VEL_VAR}/figures"
trap 'bash scripts/testenv.sh stop' EXIT
bash scripts/testenv.sh start
rm -rf "$OUT" && mkdir -p "$OUT"
LOAD_START="$(cut -d' ' -f1-3 /proc/loadavg)"

# Runs a program RUNS times, showing and keeping each run's lines as OUT/NAME.N.
# Usage: run_bench NAME PROGRAM [ARGS...]
run_bench() {
    local name="$1" i
    shift
    for ((i = 1; i <= RUNS; i++)); do
        printf '%s, run %d of %d\n' "$name" "$i" "$RUNS"
        "$@" | tee "${OUT}/${name}.${i}"
    done
}
run_bench dataserver "$BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}" --socket "$(<"${VEL_VAR}/socket-path")" "$@"

# The data grid on the same server: loading a large result set against fetching it alone.
GRID_BENCH="${VEL_BUILD_DIR}/bench/grid_bench"
[[ -x "$GRID_BENCH" ]] || vel_build
run_bench grid "$GRID_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# Re-checking one order row of a large grid against the same row alone, on the same server.
ROW_BENCH="${VEL_BUILD_DIR}/bench/row_check_bench"
[[ -x "$ROW_BENCH" ]] || vel_build
run_bench row_check "$ROW_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# Order intake: a 10,000-row workbook loaded, checked and created against reading it and one
# multi-row insert per table, on the same server.
INTAKE_BENCH="${VEL_BUILD_DIR}/bench/intake_bench"
[[ -x "$INTAKE_BENCH" ]] || vel_build
run_bench intake "$INTAKE_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The text routines on their worst case, at a size and at twice that size.
TEXT_BENCH="${VEL_BUILD_DIR}/bench/text_bench"
[[ -x "$TEXT_BENCH" ]] || vel_build
run_bench text "$TEXT_BENCH"

# Labels to PDF through the report layer against a bare drawing loop.
REPORT_BENCH="${VEL_BUILD_DIR}/bench/report_bench"
[[ -x "$REPORT_BENCH" ]] || vel_build
run_bench report "$REPORT_BENCH"

# Terminal weighing: a parcel from Enter in the number box to its list row against as many
# statements as it sends (one-row SELECTs, one of its writes committed), on the same server.
WEIGHING_BENCH="${VEL_BUILD_DIR}/bench/weighing_bench"
[[ -x "$WEIGHING_BENCH" ]] || vel_build
run_bench weighing "$WEIGHING_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The EMS label after weighing: Enter in the number box to the label job against as many
# statements as the parcel sends (one commit among them) plus its label page drawn to PDF.
LABEL_BENCH="${VEL_BUILD_DIR}/bench/weighing_label_bench"
[[ -x "$LABEL_BENCH" ]] || vel_build
run_bench weighing_label "$LABEL_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The rate upload: a 5,000-row surcharge workbook uploaded against reading it and plain multi-row
# inserts into an empty copy of the table, on the same server.
RATE_BENCH="${VEL_BUILD_DIR}/bench/rate_upload_bench"
[[ -x "$RATE_BENCH" ]] || vel_build
run_bench rate_upload "$RATE_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The delivery data inquiry: its first 5000-row page into the view and its 45,000-row text
# export, each against reading the same rows bare (and writing them with QFile), on the same
# server.
DELIVERY_BENCH="${VEL_BUILD_DIR}/bench/delivery_bench"
[[ -x "$DELIVERY_BENCH" ]] || vel_build
run_bench delivery "$DELIVERY_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"
# The monthly carry-forward of 5,000 customers and 100,000 waybills against its grouped SELECT
# alone, on the same server.
CARRY_BENCH="${VEL_BUILD_DIR}/bench/carry_forward_bench"
[[ -x "$CARRY_BENCH" ]] || vel_build
run_bench carry_forward "$CARRY_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"
# The per-customer totals of 1,000 prepaid customers over a month against their grouped SELECTs
# alone, on the same server.
LEDGER_BENCH="${VEL_BUILD_DIR}/bench/ledger_totals_bench"
[[ -x "$LEDGER_BENCH" ]] || vel_build
run_bench ledger_totals "$LEDGER_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"
# The EDI list of 10,000 waybills through the range layer against the same cells written straight
# through the workbook writer.
EDI_BENCH="${VEL_BUILD_DIR}/bench/edi_list_bench"
[[ -x "$EDI_BENCH" ]] || vel_build
run_bench edi_list "$EDI_BENCH"
# The US importer EDI of 5,000 waybills with a 40,000-row ZIP table against the same sheet
# without the lookup.
US_EDI_BENCH="${VEL_BUILD_DIR}/bench/us_importer_edi_bench"
[[ -x "$US_EDI_BENCH" ]] || vel_build
run_bench us_importer_edi "$US_EDI_BENCH"
# The cargo correction: its first 5000-row page into the waybill grid against reading the same
# count and page bare, on the same server.
CARGO_BENCH="${VEL_BUILD_DIR}/bench/cargo_correction_bench"
[[ -x "$CARGO_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" run_bench cargo_correction "$CARGO_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The table: for each figure the median of its runs (duplicates: the most any run had), the
# aim, and whether the median meets it.
# Usage: figure TITLE NAME "LINE START" OP AIM   (OP: le, ge or eq)
HOLDS_ALL=yes
TABLE=()
figure() {
    local title="$1" name="$2" start="$3" op="$4" aim="$5" values value holds
    values="$(cat "${OUT}/${name}".* 2>/dev/null |
        awk -v s="$start" 'index($0, s) == 1 { v = substr($0, length(s) + 1); sub(/^[^0-9.-]*/, "", v); print v + 0 }')"
    if [[ -z "$values" ]]; then
        value="-"
        holds="no value"
    else
        if [[ "$op" == eq ]]; then
            value="$(sort -g <<<"$values" | tail -1)"
        else
            value="$(sort -g <<<"$values" | awk '{ v[NR] = $1 } END {
                if (NR % 2) printf "%.2f", v[(NR + 1) / 2]; else printf "%.2f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
        fi
        holds="$(awk -v v="$value" -v a="$aim" -v op="$op" 'BEGIN {
            ok = op == "le" ? v <= a : op == "ge" ? v >= a : v == a; print ok ? "yes" : "NO" }')"
    fi
    [[ "$holds" == yes ]] || HOLDS_ALL=no
    local sign
    case "$op" in le) sign="<= $aim" ;; ge) sign=">= $aim" ;; *) sign="= $aim" ;; esac
    TABLE+=("$(printf '| %-62s | %8s | %8s | %-8s |' "$title" "$value" "$sign" "$holds")")
}

figure "one-row SELECT, Connector/C against data server" dataserver "select ratio direct/data server:" le 1.5
figure "locked reservations, 8 sessions against one session" dataserver "locked reservations, 8 sessions against one:" ge 0.5
figure "locked reservations, duplicates" dataserver "locked reservations, duplicates:" eq 0
figure "gm_LastSongJangNumber, 8 sessions against one session" dataserver "gm_LastSongJangNumber, 8 sessions against one:" ge 0.5
figure "gm_LastSongJangNumber, duplicates" dataserver "gm_LastSongJangNumber, duplicates:" eq 0
figure "grid page of 5,000 rows against fetch alone" grid "grid load / fetch ratio:" le 1.25
figure "row re-check in 10,000 rows against 1 row, bundling" row_check "row re-check, bundling, ratio:" le 2
figure "row re-check in 10,000 rows against 1 row, not bundling" row_check "row re-check, not bundling, ratio:" le 2
figure "order sheet of 10,000 rows against read + multi-row inserts" intake "order intake, ratio:" le 1.5
figure "DeleteAllOf, twice the text" text "DeleteAllOf, ratio for twice the text:" le 3
figure "ReplaceEvery, twice the text" text "ReplaceEvery, ratio for twice the text:" le 3
figure "labels to PDF, report layer against bare drawing" report "report labels to PDF, ratio layer / bare:" le 2
figure "weighing, Enter to list row against as many statements" weighing "weighing, ratio:" le 1.5
figure "label after weighing against statements + bare label" weighing_label "weighing label, ratio:" le 1.5
figure "rate upload against read + multi-row inserts" rate_upload "rate upload, ratio:" le 1.5
figure "delivery inquiry, first page against bare read" delivery "delivery inquiry, first page ratio:" le 1.5
figure "delivery export against bare read and write" delivery "delivery export, ratio:" le 1.5
figure "carry-forward against its grouped SELECT" carry_forward "carry-forward, ratio:" le 2
figure "ledger totals against their grouped SELECTs" ledger_totals "ledger totals, ratio:" le 2
figure "EDI list of 10,000 waybills, range layer against straight write" edi_list "ratio:" le 2
figure "cargo correction, first 5,000-row page against bare read" cargo_correction "cargo correction, first page ratio:" le 3
figure "US importer EDI of 5,000 waybills, with ZIP lookup against without" us_importer_edi "ratio:" le 2

echo
printf 'Medians of %d runs; load average %s at the start, %s at the end.\n' "$RUNS" "$LOAD_START" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '| %-62s | %8s | %8s | %-8s |\n' figure value aim holds
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..64})" "$(printf -- '-%.0s' {1..10})" \
    "$(printf -- '-%.0s' {1..10})" "$(printf -- '-%.0s' {1..10})"
printf '%s\n' "${TABLE[@]}"
[[ "$HOLDS_ALL" == yes ]] && echo "Every aim holds." || echo "Not every aim holds."
