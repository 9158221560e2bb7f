#!/usr/bin/env bash
# Checks the sources' formatting, builds build/ with warnings as errors and runs the whole test
# suite.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VEL_ROOT"

bash scripts/install-deps.sh
# Before the build, so that a formatting slip fails in seconds; scripts/format.sh apply fixes it.
bash scripts/format.sh check
vel_build

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${VEL_BUILD_DIR}/var/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"

ctest --test-dir "$VEL_BUILD_DIR" --output-on-failure -j"$(nproc)"
