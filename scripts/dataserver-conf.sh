#!/usr/bin/env bash
# Writes $VEL_VAR/dataserver.conf (mode 0600) and prints its path.
# Usage: dataserver-conf.sh [PORT [UPDATE_DIR [UPLOAD_DIR]]]
#   defaults: 2001, $VEL_VAR/update, $VEL_VAR/upload
#   login from VEL_LOGIN_USER / VEL_LOGIN_PASSWORD (unset: the data server's built-in one),
#   database from VEL_DB_NAME.
# Then: dataserver --config "$VEL_VAR/dataserver.conf"
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
vel_var_init

vel_write_dataserver_conf "${1:-2001}" "${2:-${VEL_VAR}/update}" "${3:-${VEL_VAR}/upload}"
