#!/usr/bin/env bash
# Starts (or stops) the private database and the data server the lab measurements share, kept
# running between runs: bench/lab/env.sh start|stop. Port from VEL_LAB_PORT (23001).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export VEL_VAR="${ROOT}/build/var/lab"
export VEL_TEST_PORT="${VEL_LAB_PORT:-23001}"
export VEL_DATASERVER_BIN="${VEL_DATASERVER_BIN:-${ROOT}/build/bin/dataserver}"
exec bash "${ROOT}/scripts/testenv.sh" "$1"
