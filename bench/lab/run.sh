#!/usr/bin/env bash
# One lab measurement against the data server on VEL_LAB_PORT (default 23001) that env.sh
# started: select_lab over the given modes, with the data server's and database's CPU time.
# Usage: bench/lab/run.sh [select_lab options...]; SERVER_PID overrides the data server's pid
# (for a prototype server on another port, with --url).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
VAR="${ROOT}/build/var/lab"
PORT="${VEL_LAB_PORT:-23001}"
SERVER_PID="${SERVER_PID:-$(cat "${VAR}/dataserver.pid")}"
# The machine is shared: all three processes run at a raised priority (every thread, as Linux
# keeps a nice value per thread) so that a busy machine spoils the figures less. LAB_NICE=0
# measures without it.
NICE="${LAB_NICE:--10}"
for pid in "$SERVER_PID" "$(cat "${VAR}/mariadbd.pid")"; do
    for task in /proc/"$pid"/task/*; do renice -n "$NICE" -p "${task##*/}" >/dev/null; done
done
exec nice -n "$NICE" "${ROOT}/build/bench/lab/select_lab" --url "http://127.0.0.1:${PORT}" \
    --socket "$(cat "${VAR}/socket-path")" --server-pid "$SERVER_PID" \
    --db-pid "$(cat "${VAR}/mariadbd.pid")" "$@"
