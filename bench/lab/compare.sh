#!/usr/bin/env bash
# The three servers one after the other, several times over, on the same database (env.sh
# start first; mhd_server on 23002 and beast_server on 23003 with build/var/lab/mhd.pid and
# beast.pid): each line a round of bench/lab/run.sh. Usage: compare.sh [ROUNDS] [MODES]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
VAR="${ROOT}/build/var/lab"
ROUNDS="${1:-3}"
MODES="${2:-remote,httplib,raw,direct}"
for ((r = 1; r <= ROUNDS; r++)); do
    bash "${ROOT}/bench/lab/run.sh" --rounds 1 --seconds 1.5 --modes "$MODES" |
        grep '^round' | sed 's/^round [0-9]*/cpp-httplib/'
    VEL_LAB_PORT=23002 SERVER_PID="$(cat "${VAR}/mhd.pid")" bash "${ROOT}/bench/lab/run.sh" \
        --rounds 1 --seconds 1.5 --modes "$MODES" | grep '^round' | sed 's/^round [0-9]*/mhd        /'
    VEL_LAB_PORT=23003 SERVER_PID="$(cat "${VAR}/beast.pid")" bash "${ROOT}/bench/lab/run.sh" \
        --rounds 1 --seconds 1.5 --modes "$MODES" | grep '^round' | sed 's/^round [0-9]*/beast      /'
done
