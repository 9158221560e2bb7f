#!/usr/bin/env bash
# System calls per round trip, on the data server and on the client, for one select_lab mode:
# strace -c -f on both while select_lab runs, divided by the statements MariaDB executed.
# Usage: bench/lab/syscalls.sh MODE [select_lab options...]; SERVER_PID for a prototype server.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
VAR="${ROOT}/build/var/lab"
MODE="$1"
shift
SERVER_PID="${SERVER_PID:-$(cat "${VAR}/dataserver.pid")}"
SOCK="$(cat "${VAR}/socket-path")"
OUT="$(mktemp -d)"
executed() {
    mariadb --no-defaults -uroot -S "$SOCK" -N -B \
        -e "show global status like 'Com_stmt_execute'" | cut -f2
}
before="$(executed)"
strace -c -f -p "$SERVER_PID" -o "${OUT}/server" 2>/dev/null &
tracer=$!
sleep 0.5
trap 'kill -INT "$tracer" 2>/dev/null || true' EXIT
strace -c -f -o "${OUT}/client" "${ROOT}/build/bench/lab/select_lab" \
    --url "http://127.0.0.1:${VEL_LAB_PORT:-23001}" --socket "$SOCK" --rounds 1 --seconds 1 \
    --modes "$MODE" "$@" >/dev/null
kill -INT "$tracer" || true
wait "$tracer" || true
n=$(($(executed) - before))
for side in server client; do
    echo "== ${side}, ${MODE}: calls per round trip (${n} round trips)"
    awk -v n="$n" '$1 ~ /^[0-9.]+$/ && NF >= 5 {
        name = $NF; if (name == "total") next; calls = $4; if (calls / n >= 0.05) printf "  %-14s %6.2f\n", name, calls / n; t += calls
    } END { printf "  %-14s %6.2f\n", "total", t / n }' "${OUT}/${side}"
done
rm -rf "$OUT"
