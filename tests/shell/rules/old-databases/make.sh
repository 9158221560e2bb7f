#!/usr/bin/env bash
# Makes the databases of earlier versions that the upgrade test starts from: each version's own
# db/ and scripts/load-db.sh (schema and demo rows) on the private instance under $VEL_VAR
# (scripts/db.sh start), dumped with a few rows a table. The number blocks (J110) and the gift
# items (A111) are dumped whole: they hold the rows whose keys changed since.
# Usage: make.sh (from anywhere in the work tree; rewrites the .sql files beside it)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "${HERE}/../../../../scripts/lib.sh"
vel_var_init

# The first version; the one before the shipments' joined addresses and the order items' names
# were widened; the one before A111 was keyed by customer and serial; the one before J110 kept
# the ranges of replaced blocks.
VERSIONS=(8bf10d2 cef06ce~1 579796e~1 d6e522d~1)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for version in "${VERSIONS[@]}"; do
    commit="$(git -C "$VEL_ROOT" rev-parse --short=7 "$version")"
    tree="${work}/${commit}"
    mkdir -p "$tree"
    git -C "$VEL_ROOT" archive "$commit" db scripts | tar -x -C "$tree"
    db="old_${commit}"
    VEL_DB_NAME="$db" bash "${tree}/scripts/load-db.sh" >/dev/null
    dump=(mariadb-dump --no-defaults --protocol=socket --socket="$(vel_db_socket)" --user=root
        --default-character-set=utf8mb4 --skip-comments --skip-dump-date --routines
        --skip-extended-insert)
    out="${HERE}/${commit}.sql"
    {
        printf -- '-- A database made by db/ of commit %s with its demo rows (make.sh).\n' "$commit"
        "${dump[@]}" --ignore-table="${db}.J110" --ignore-table="${db}.A111" --where='1 limit 4' "$db"
        for table in J110 A111; do
            if vel_mariadb -N -e "show tables from \`${db}\` like '${table}'" | grep -q .; then
                "${dump[@]}" "$db" "$table"
            fi
        done
    } | sed -e "s/ DEFINER=\`[^\`]*\`@\`[^\`]*\`//" >"$out"
    vel_mariadb -e "DROP DATABASE \`${db}\`"
    vel_say "${out#"${VEL_ROOT}/"}"
done
