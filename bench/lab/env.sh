#!/usr/bin/env bash
# Starts (or stops) the private database and the data server the lab measurements share, kept
# running between runs: bench/lab/env.sh start|stop. Port from VEL_LAB_PORT (23001). After a
# start one short bench run writes the bench's row (BX, 3) that select_lab reads.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export VEL_VAR="${ROOT}/build/var/lab"
export VEL_TEST_PORT="${VEL_LAB_PORT:-23001}"
export VEL_DATASERVER_BIN="${VEL_DATASERVER_BIN:-${ROOT}/build/bin/dataserver}"
bash "${ROOT}/scripts/testenv.sh" "$1"
if [[ "$1" == start ]]; then
    "${ROOT}/build/bench/dataserver_bench" --url "http://127.0.0.1:${VEL_TEST_PORT}" \
        --socket "$(cat "${VEL_VAR}/socket-path")" --parts select --seconds 0.2 >/dev/null
fi
