#!/usr/bin/env bash
# Measures the data server on its own private database and server (build/var/bench), then the
# grid and the order-row checks on that server; then the text routines and the report layer,
# which need none; the server stops on exit. Builds first when a benchmark program is missing.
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
trap 'bash scripts/testenv.sh stop' EXIT
bash scripts/testenv.sh start
"$BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}" --socket "$(<"${VEL_VAR}/socket-path")" "$@"

# The data grid on the same server: loading a large result set against fetching it alone.
GRID_BENCH="${VEL_BUILD_DIR}/bench/grid_bench"
[[ -x "$GRID_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$GRID_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# Re-checking one order row of a large grid against the same row alone, on the same server.
ROW_BENCH="${VEL_BUILD_DIR}/bench/row_check_bench"
[[ -x "$ROW_BENCH" ]] || vel_build
"$ROW_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# Order intake: a 10,000-row workbook loaded, checked and created against reading it and one
# multi-row insert per table, on the same server.
INTAKE_BENCH="${VEL_BUILD_DIR}/bench/intake_bench"
[[ -x "$INTAKE_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$INTAKE_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The text routines on their worst case, at a size and at twice that size.
TEXT_BENCH="${VEL_BUILD_DIR}/bench/text_bench"
[[ -x "$TEXT_BENCH" ]] || vel_build
"$TEXT_BENCH"

# Labels to PDF through the report layer against a bare drawing loop.
REPORT_BENCH="${VEL_BUILD_DIR}/bench/report_bench"
[[ -x "$REPORT_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$REPORT_BENCH"

# Terminal weighing: a parcel from Enter in the number box to its list row against as many
# one-row SELECTs as it sends, on the same server.
WEIGHING_BENCH="${VEL_BUILD_DIR}/bench/weighing_bench"
[[ -x "$WEIGHING_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$WEIGHING_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The EMS label after weighing: Enter in the number box to the label job against as many one-row
# SELECTs as the parcel sends plus its label page drawn to PDF.
LABEL_BENCH="${VEL_BUILD_DIR}/bench/weighing_label_bench"
[[ -x "$LABEL_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$LABEL_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The rate upload: a 5,000-row surcharge workbook uploaded against reading it and plain multi-row
# inserts into an empty copy of the table, on the same server.
RATE_BENCH="${VEL_BUILD_DIR}/bench/rate_upload_bench"
[[ -x "$RATE_BENCH" ]] || vel_build
"$RATE_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"

# The delivery data inquiry: its first 5000-row page into the view and its 45,000-row text
# export, each against reading the same rows bare (and writing them with QFile), on the same
# server.
DELIVERY_BENCH="${VEL_BUILD_DIR}/bench/delivery_bench"
[[ -x "$DELIVERY_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$DELIVERY_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"
# The monthly carry-forward of 5,000 customers and 100,000 waybills against its grouped SELECT
# alone, on the same server.
CARRY_BENCH="${VEL_BUILD_DIR}/bench/carry_forward_bench"
[[ -x "$CARRY_BENCH" ]] || vel_build
"$CARRY_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"
# The per-customer totals of 1,000 prepaid customers over a month against their grouped SELECTs
# alone, on the same server.
LEDGER_BENCH="${VEL_BUILD_DIR}/bench/ledger_totals_bench"
[[ -x "$LEDGER_BENCH" ]] || vel_build
"$LEDGER_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"
# The EDI list of 10,000 waybills through the range layer against the same cells written straight
# through the workbook writer.
EDI_BENCH="${VEL_BUILD_DIR}/bench/edi_list_bench"
[[ -x "$EDI_BENCH" ]] || vel_build
"$EDI_BENCH"
# The cargo correction: its first 5000-row page into the waybill grid against reading the same
# count and page bare, on the same server.
CARGO_BENCH="${VEL_BUILD_DIR}/bench/cargo_correction_bench"
[[ -x "$CARGO_BENCH" ]] || vel_build
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$CARGO_BENCH" --url "http://127.0.0.1:${VEL_TEST_PORT}"
