#!/usr/bin/env bash
# (Re)creates database ${VEL_DB_NAME:-velmorant} on the running private instance and loads
# db/*.sql, then db/demo/*.sql, in subsystem order.
# Usage: load-db.sh [--no-demo] [--if-missing] [--test-rows]
#   --if-missing  do nothing when the database already exists
#   --test-rows   then db/test/*.sql too: rows the tests use that the demo leaves out
# The placeholder @DATA_SERVER_URL@ becomes $VEL_DATA_SERVER_URL.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
vel_var_init

# Fixed load order; files that don't exist yet are skipped.
ORDER=(shell framework intake waybill tracking terminal customs masters launcher views)

demo=1
if_missing=0
test_rows=0
for arg in "$@"; do
    case "$arg" in
        --no-demo) demo=0 ;;
        --if-missing) if_missing=1 ;;
        --test-rows) test_rows=1 ;;
        *)
            echo "usage: ${0##*/} [--no-demo] [--if-missing] [--test-rows]" >&2
            exit 2
            ;;
    esac
done

DB_NAME="${VEL_DB_NAME:-velmorant}"
[[ "$DB_NAME" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "bad database name: ${DB_NAME}"
URL="${VEL_DATA_SERVER_URL:-http://127.0.0.1:2001/Velmorant/Server1}"
[[ "$URL" != *$'\n'* ]] || vel_die "VEL_DATA_SERVER_URL must be one line"
# The placeholder sits inside a single-quoted SQL literal.
url_sql="${URL//\\/\\\\}"
url_sql="${url_sql//\'/\'\'}"

[[ -s "${VEL_VAR}/socket-path" ]] || vel_die "no ${VEL_VAR}/socket-path: start the database first (scripts/db.sh start)"
SOCK="$(<"${VEL_VAR}/socket-path")"
[[ "$SOCK" == "$(vel_db_socket)" ]] || vel_die "socket-path does not match VEL_VAR; restart the database"
vel_db_alive || vel_die "the database at ${SOCK} does not answer: start it first (scripts/db.sh start)"

if ((if_missing)); then
    exists="$(vel_mariadb -N -B -e "select count(*) from information_schema.schemata where schema_name = '${DB_NAME}'")"
    if [[ "$exists" != 0 ]]; then
        vel_say "database ${DB_NAME} exists; not reloaded"
        exit 0
    fi
fi

vel_mariadb -e "DROP DATABASE IF EXISTS \`${DB_NAME}\`;
CREATE DATABASE \`${DB_NAME}\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"

load_file() {
    local file="$1" sql err
    sql="$(<"$file")"
    # Quoted replacement: '&' stays literal under bash 5.2's patsub_replacement.
    sql="${sql//"@DATA_SERVER_URL@"/"$url_sql"}"
    if ! err="$(printf '%s\n' "$sql" | vel_mariadb --database="$DB_NAME" 2>&1 >/dev/null)"; then
        printf '%s: %s: %s\n' "${0##*/}" "${file#"${VEL_ROOT}/"}" "$err" >&2
        exit 1
    fi
    [[ -z "$err" ]] || printf '%s: %s: %s\n' "${0##*/}" "${file#"${VEL_ROOT}/"}" "$err" >&2
}

loaded=()
dirs=("${VEL_ROOT}/db")
((demo)) && dirs+=("${VEL_ROOT}/db/demo")
((test_rows)) && dirs+=("${VEL_ROOT}/db/test")
for dir in "${dirs[@]}"; do
    for name in "${ORDER[@]}"; do
        file="${dir}/${name}.sql"
        [[ -f "$file" ]] || continue
        load_file "$file"
        loaded+=("${file#"${VEL_ROOT}/"}")
    done
done
vel_say "database ${DB_NAME} loaded: ${loaded[*]}"
