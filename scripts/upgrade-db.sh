#!/usr/bin/env bash
# Upgrades an existing database in place to the tables of this version (db/*.sql): the tables,
# columns and indexes that the database lacks are added, every row kept, and the views of
# db/views.sql are made again. Nothing is dropped or narrowed, so it is safe to run again: a
# database already up to date is left as it is. Run it after updating the programs and before
# users start them, on a database that an earlier version created.
# Usage: upgrade-db.sh [MARIADB_OPTION...]
#   The database is ${VEL_DB_NAME:-velmorant}. Without options it is the one on the private
#   instance under $VEL_VAR (scripts/db.sh); options go to the mariadb client instead, for another
#   server, e.g. --defaults-extra-file=FILE (first) or --host=H --port=P --user=U --password=W.
#   The login needs to create and drop a scratch database, ${VEL_DB_NAME}_upgrade, which holds
#   this version's empty tables while the two are compared.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
vel_var_init

# The schema files in load order; the views come last, over the upgraded tables.
ORDER=(shell framework intake waybill tracking terminal customs masters launcher)

case "${1:-}" in
    -h | --help)
        sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed -e '$d' -e 's/^# \{0,1\}//'
        exit 0
        ;;
esac

DB_NAME="${VEL_DB_NAME:-velmorant}"
[[ "$DB_NAME" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "bad database name: ${DB_NAME}"
SCRATCH="${DB_NAME}_upgrade"
((${#SCRATCH} <= 64)) || vel_die "database name too long: ${DB_NAME}"

if (($#)); then
    client=(mariadb "$@" --default-character-set=utf8mb4)
else
    [[ -s "${VEL_VAR}/socket-path" ]] || vel_die "no ${VEL_VAR}/socket-path: start the database first (scripts/db.sh start) or give the client options of another server"
    vel_db_alive || vel_die "the database at $(vel_db_socket) does not answer: start it first (scripts/db.sh start)"
    client=(vel_mariadb)
fi

sql() {
    "${client[@]}" -N -B "$@"
}

# One statement's answer, raw (SHOW CREATE TABLE spans lines).
sql_raw() {
    "${client[@]}" -N -B -r -e "$1"
}

exists="$(sql -e "select count(*) from information_schema.schemata where schema_name = '${DB_NAME}'")" ||
    vel_die "could not reach the database server"
[[ "$exists" != 0 ]] || vel_die "no database ${DB_NAME} to upgrade (scripts/load-db.sh makes a new one)"

drop_scratch() {
    sql -e "DROP DATABASE IF EXISTS \`${SCRATCH}\`" >/dev/null 2>&1 || true
}
trap drop_scratch EXIT
drop_scratch
sql -e "CREATE DATABASE \`${SCRATCH}\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"

# Runs FILE's statements in database DB; stops the upgrade on an error, naming the file.
load_into() {
    local db="$1" file="$2" sql_text="${3:-}" err
    [[ -n "$sql_text" ]] || sql_text="$(<"$file")"
    if ! err="$(printf '%s\n' "$sql_text" | "${client[@]}" --database="$db" 2>&1 >/dev/null)"; then
        vel_die "${file#"${VEL_ROOT}/"}: ${err}"
    fi
}

for name in "${ORDER[@]}"; do
    file="${VEL_ROOT}/db/${name}.sql"
    [[ -f "$file" ]] && load_into "$SCRATCH" "$file"
done

# The lines of SHOW CREATE TABLE that define columns and keys, without their trailing commas.
table_lines() {
    sql_raw "SHOW CREATE TABLE \`$1\`.\`$2\`" | sed -e '1d' -e '/^) /d' -e 's/,$//'
}

# The line of LINES that begins with START (names ignore letter case).
line_of() {
    awk -v start="$2" 'index(toupper($0), toupper(start)) == 1 { print; exit }' <<<"$1"
}

I_S=information_schema
changes=()

# Tables this version has and the database lacks: made like the scratch copy's.
missing_tables="$(sql -e "select a.TABLE_NAME from ${I_S}.TABLES a
    left join ${I_S}.TABLES b on b.TABLE_SCHEMA = '${DB_NAME}' and b.TABLE_NAME = a.TABLE_NAME
    where a.TABLE_SCHEMA = '${SCRATCH}' and a.TABLE_TYPE = 'BASE TABLE' and b.TABLE_NAME is null
    order by a.TABLE_NAME")"
for table in $missing_tables; do
    [[ "$table" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "unexpected table name: ${table}"
    sql -e "CREATE TABLE \`${DB_NAME}\`.\`${table}\` LIKE \`${SCRATCH}\`.\`${table}\`"
    changes+=("table ${table} created")
done

# Columns the database's tables lack, each with the column before it in db/ ("" for the first),
# in db/'s order so that each finds the one before it in place; then the keys they lack.
missing_columns="$(sql -e "select a.TABLE_NAME, a.COLUMN_NAME, ifnull(p.COLUMN_NAME, '')
    from ${I_S}.COLUMNS a
    join ${I_S}.TABLES t on t.TABLE_SCHEMA = '${DB_NAME}' and t.TABLE_NAME = a.TABLE_NAME
    left join ${I_S}.COLUMNS p on p.TABLE_SCHEMA = a.TABLE_SCHEMA and p.TABLE_NAME = a.TABLE_NAME
        and p.ORDINAL_POSITION = a.ORDINAL_POSITION - 1
    left join ${I_S}.COLUMNS b on b.TABLE_SCHEMA = '${DB_NAME}' and b.TABLE_NAME = a.TABLE_NAME
        and b.COLUMN_NAME = a.COLUMN_NAME
    where a.TABLE_SCHEMA = '${SCRATCH}' and b.COLUMN_NAME is null
    order by a.TABLE_NAME, a.ORDINAL_POSITION")"
missing_keys="$(sql -e "select distinct a.TABLE_NAME, a.INDEX_NAME
    from ${I_S}.STATISTICS a
    join ${I_S}.TABLES t on t.TABLE_SCHEMA = '${DB_NAME}' and t.TABLE_NAME = a.TABLE_NAME
    left join ${I_S}.STATISTICS b on b.TABLE_SCHEMA = '${DB_NAME}' and b.TABLE_NAME = a.TABLE_NAME
        and b.INDEX_NAME = a.INDEX_NAME
    where a.TABLE_SCHEMA = '${SCRATCH}' and b.INDEX_NAME is null
    order by a.TABLE_NAME, a.INDEX_NAME")"

for table in $(printf '%s\n%s\n' "$missing_columns" "$missing_keys" | cut -f1 | sort -u); do
    [[ "$table" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "unexpected table name: ${table}"
    wanted="$(table_lines "$SCRATCH" "$table")"
    clauses=()
    added=()
    while IFS=$'\t' read -r t column previous; do
        [[ "$t" == "$table" ]] || continue
        definition="$(line_of "$wanted" "  \`${column}\` ")"
        [[ -n "$definition" ]] || vel_die "no definition of ${table}.${column}"
        # In the place it has in db/.
        place="FIRST"
        [[ -z "$previous" ]] || place="AFTER \`${previous}\`"
        clauses+=("ADD COLUMN ${definition#  } ${place}")
        added+=("$column")
    done <<<"$missing_columns"
    while IFS=$'\t' read -r t key; do
        [[ "$t" == "$table" ]] || continue
        if [[ "$key" == PRIMARY ]]; then
            definition="$(line_of "$wanted" "  PRIMARY KEY ")"
        else
            definition="$(line_of "$wanted" "  KEY \`${key}\` ")"
            [[ -n "$definition" ]] || definition="$(line_of "$wanted" "  UNIQUE KEY \`${key}\` ")"
        fi
        [[ -n "$definition" ]] || vel_die "no definition of key ${key} of ${table}"
        clauses+=("ADD ${definition#  }")
        added+=("key ${key}")
    done <<<"$missing_keys"
    statement="$(printf '%s, ' "${clauses[@]}")"
    # One statement per table: made whole or, on an error (rows that a new unique key would
    # refuse), not at all.
    if ! err="$(sql -e "ALTER TABLE \`${DB_NAME}\`.\`${table}\` ${statement%, }" 2>&1)"; then
        vel_die "${table}: ${err}"
    fi
    joined="$(printf '%s, ' "${added[@]}")"
    changes+=("${table}: ${joined%, } added")
done

# Columns whose type differs from db/ are not touched (that could lose data): say so.
sql -e "select concat(a.TABLE_NAME, '.', a.COLUMN_NAME, ' is ', b.COLUMN_TYPE, ', db/ has ', a.COLUMN_TYPE)
        from information_schema.COLUMNS a join information_schema.COLUMNS b
          on b.TABLE_SCHEMA = '${DB_NAME}' and b.TABLE_NAME = a.TABLE_NAME and b.COLUMN_NAME = a.COLUMN_NAME
        where a.TABLE_SCHEMA = '${SCRATCH}' and a.COLUMN_TYPE <> b.COLUMN_TYPE" |
    while IFS= read -r note; do
        vel_say "left as it is: ${note}" >&2
    done

views="${VEL_ROOT}/db/views.sql"
if [[ -f "$views" ]]; then
    view_sql="$(<"$views")"
    load_into "$DB_NAME" "$views" "${view_sql//CREATE VIEW/CREATE OR REPLACE VIEW}"
fi

if ((${#changes[@]})); then
    for c in "${changes[@]}"; do
        vel_say "$c"
    done
    vel_say "database ${DB_NAME} upgraded"
else
    vel_say "database ${DB_NAME} was up to date"
fi
