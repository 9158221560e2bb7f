#!/usr/bin/env bash
# Fixture of the database tests (tests/CMakeLists.txt, "dbenv"): a fresh private MariaDB with
# schema, demo data and the rows only the tests use (db/test), and the data server on
# $VEL_TEST_PORT.
# Usage: testenv.sh start|stop
# Environment: VEL_VAR, VEL_TEST_PORT, VEL_TEST_LOGIN_USER, VEL_TEST_LOGIN_PASSWORD,
#   VEL_TEST_UPDATE_DIR, VEL_TEST_UPLOAD_DIR, VEL_DATASERVER_BIN (defaults suit a manual run).
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
VEL_VAR="${VEL_VAR:-${VEL_BUILD_DIR}/var/test}"
vel_var_init

PORT="${VEL_TEST_PORT:-22001}"
UPDATE_DIR="${VEL_TEST_UPDATE_DIR:-${VEL_VAR}/update}"
UPLOAD_DIR="${VEL_TEST_UPLOAD_DIR:-${VEL_VAR}/upload}"
BIN="${VEL_DATASERVER_BIN:-$(vel_bin dataserver dataserver)}"
# CTest hands the build's service login down; without it the data server keeps its built-in one.
[[ -z "${VEL_TEST_LOGIN_USER:-}" ]] || export VEL_LOGIN_USER="$VEL_TEST_LOGIN_USER"
[[ -z "${VEL_TEST_LOGIN_PASSWORD+set}" ]] || export VEL_LOGIN_PASSWORD="$VEL_TEST_LOGIN_PASSWORD"
export VEL_DATA_SERVER_URL="http://127.0.0.1:${PORT}/Velmorant/Server1"
SCRIPTS="${VEL_ROOT}/scripts"

# A failed start leaves nothing running.
# shellcheck disable=SC2317  # called by the trap
stop_on_failure() {
    local rc=$?
    if ((rc != 0)); then
        vel_stop_dataserver "$BIN"
        bash "${SCRIPTS}/db.sh" stop
    fi
    exit "$rc"
}

cmd_start() {
    [[ -x "$BIN" ]] || vel_die "data server binary not found or not executable: ${BIN} (set VEL_DATASERVER_BIN or build the dataserver target)"
    trap stop_on_failure EXIT
    # Leftovers of an earlier run that was not stopped.
    vel_stop_dataserver "$BIN"
    bash "${SCRIPTS}/db.sh" reset
    bash "${SCRIPTS}/load-db.sh" --test-rows
    rm -rf "$UPDATE_DIR" "$UPLOAD_DIR"
    mkdir -p "$UPDATE_DIR" "$UPLOAD_DIR"
    rm -f "${VEL_VAR}/dataserver.log"
    vel_write_dataserver_conf "$PORT" "$UPDATE_DIR" "$UPLOAD_DIR" >/dev/null
    vel_start_dataserver "$BIN" "$PORT"
    vel_say "data server on 127.0.0.1:${PORT}, database socket $(vel_db_socket)"
}

cmd_stop() {
    vel_stop_dataserver "$BIN"
    bash "${SCRIPTS}/db.sh" stop
}

case "${1:-}" in
    start) cmd_start ;;
    stop) cmd_stop ;;
    *)
        echo "usage: ${0##*/} start|stop" >&2
        exit 2
        ;;
esac
