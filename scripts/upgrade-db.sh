#!/usr/bin/env bash
# Upgrades an existing database in place to the schema of this version (db/*.sql), every row
# kept. Run it after updating the programs and before users start them, on a database that an
# earlier version created.
#
# It loads db/*.sql into a scratch database of its own and compares the two through
# information_schema: tables, columns (type, nullability, default, character set, collation,
# extra, place), keys (their columns in order, prefix lengths, uniqueness), views and routines.
# What it can change without losing or guessing data it changes:
#   - tables and columns the database lacks are added, in their places;
#   - a column is widened (longer text, a larger integer or decimal), moved, or given db/'s
#     default, nullability or comment;
#   - keys the database lacks are made, and keys whose columns changed are made again, after the
#     rows the new key needs are made right: gift items (A111) keyed by customer and title are
#     numbered per customer (ADMSLN 1, 2, ... by title); number blocks (J110) keyed by their
#     range start that share series, sub-series and prefix are folded into the row that the
#     numbering keeps today (the active block, else the latest), the ranges the others handed out
#     kept in its OLDFRM/OLDTOO, as a switch to a successor keeps them;
#   - views that differ are made again, over the database's own tables.
# Anything else that differs (a narrower or other type, a column, key, table, view or routine
# that db/ lacks, rows a new unique key would refuse, blocks whose fold is not clear) is named on
# standard error and nothing is changed: the command exits 1. After its changes it compares
# again, then proves that the database works: every view can be read, and no view or routine
# refers to a table of another database. Only then does it say "upgraded" (or "was up to date"
# when nothing differed); otherwise it names what is wrong and exits 1. A second run says "was
# up to date" and changes nothing. A run that was cut off finishes on the next one.
# Usage: upgrade-db.sh [MARIADB_OPTION...]
#   The database is ${VEL_DB_NAME:-velmorant}, under the name the server keeps for it (in lower
#   case where lower_case_table_names is 1, whatever letters it is typed in). Without options it
#   is the one on the private instance under $VEL_VAR (scripts/db.sh); options go to the mariadb
#   client instead, for another server, e.g. --defaults-extra-file=FILE (first) or --host=H
#   --port=P --user=U --password=W. The login needs to create and drop a scratch database,
#   <name>_upgrade_<random> in lower case, which holds this version's empty tables while the two
#   are compared; it is dropped at the end. No other database is dropped or changed.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
vel_var_init

# The schema files in load order, the views last.
ORDER=(shell framework intake waybill tracking terminal customs masters launcher views)

case "${1:-}" in
    -h | --help)
        sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed -e '$d' -e 's/^# \{0,1\}//'
        exit 0
        ;;
esac

DB_NAME="${VEL_DB_NAME:-velmorant}"
[[ "$DB_NAME" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "bad database name: ${DB_NAME}"
((${#DB_NAME} <= 64)) || vel_die "database name too long: ${DB_NAME}"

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

# Runs STATEMENTS in the database; stops the upgrade on an error, naming WHAT.
run_in_db() {
    local what="$1" statements="$2" err
    if ! err="$(printf '%s\n' "$statements" | "${client[@]}" --database="$D" 2>&1 >/dev/null)"; then
        vel_die "${what}: ${err}"
    fi
}

# Database names as the server keeps them: with lower_case_table_names 1 (the private instance,
# and servers on Windows) in lower case whatever was typed, with 2 as first typed but looked up
# in lower case, with 0 exactly as typed. Everything below goes by the kept name, compared byte
# for byte, so that neither a name typed in other letters nor a database whose name differs
# from it only by letter case is taken for it.
LCTN="$(sql -e "select @@lower_case_table_names")" || vel_die "could not reach the database server"
[[ "$LCTN" =~ ^[0-2]$ ]] || vel_die "unexpected lower_case_table_names: ${LCTN}"

# The kept name of the database the server takes name $1 for; empty when there is none. Each
# rule matches one name at most.
kept_name() {
    local match
    case "$LCTN" in
        0) match="binary SCHEMA_NAME = '$1'" ;;
        1) match="binary SCHEMA_NAME = lower('$1')" ;;
        2) match="lower(SCHEMA_NAME) = lower('$1')" ;;
    esac
    sql -e "select SCHEMA_NAME from information_schema.SCHEMATA where ${match}"
}

# The condition that column $1 of information_schema names the kept database $2: the lookup of
# information_schema by name, then exactly that name.
in_schema() {
    printf "%s = '%s' and binary %s = '%s'" "$1" "$2" "$1" "$2"
}

D="$(kept_name "$DB_NAME")" || vel_die "could not reach the database server"
[[ -n "$D" ]] || vel_die "no database ${DB_NAME} to upgrade (scripts/load-db.sh makes a new one)"

# The scratch database: a name no other database has, made by this run (CREATE DATABASE fails on
# a name that exists), and dropped only when this run made it. In lower case, so that every
# server keeps it as written.
SCRATCH=""
drop_scratch() {
    [[ -z "$SCRATCH" ]] || sql -e "DROP DATABASE \`${SCRATCH}\`" >/dev/null 2>&1 || true
}
trap drop_scratch EXIT
# A run stopped by a signal drops its scratch database too.
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in 1 2 3; do
    name="${D:0:40}"
    name="${name,,}_upgrade_$(od -An -N4 -tx1 /dev/urandom | tr -d ' \n')"
    if err="$(sql -e "CREATE DATABASE \`${name}\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci" 2>&1)"; then
        SCRATCH="$name"
        break
    fi
    [[ "$err" == *"database exists"* ]] || vel_die "could not make the scratch database ${name}: ${err}"
done
[[ -n "$SCRATCH" ]] || vel_die "could not make a scratch database with a free name"

for name in "${ORDER[@]}"; do
    file="${VEL_ROOT}/db/${name}.sql"
    [[ -f "$file" ]] || continue
    if ! err="$("${client[@]}" --database="$SCRATCH" <"$file" 2>&1 >/dev/null)"; then
        vel_die "${file#"${VEL_ROOT}/"}: ${err}"
    fi
done

I_S=information_schema
S="$SCRATCH"
work="$(mktemp -d)"
trap 'drop_scratch; rm -rf "$work"' EXIT

# The lines of SHOW CREATE TABLE that define columns and keys, without their trailing commas.
table_lines() {
    sql_raw "SHOW CREATE TABLE \`$1\`.\`$2\`" | sed -e '1d' -e '/^) /d' -e 's/,$//'
}

# The line of LINES that begins with START (names ignore letter case).
line_of() {
    awk -v start="$2" 'index(toupper($0), toupper(start)) == 1 { print; exit }' <<<"$1"
}

# Columns of schema $1: table, column, position, the column before it ("-" for the first), type,
# nullability, default, character set, collation, extra, comment, character and byte lengths.
columns_of() {
    sql -e "select c.TABLE_NAME, c.COLUMN_NAME, c.ORDINAL_POSITION,
            ifnull(p.COLUMN_NAME, '-'), c.COLUMN_TYPE, c.IS_NULLABLE,
            ifnull(c.COLUMN_DEFAULT, '(none)'), ifnull(c.CHARACTER_SET_NAME, '-'),
            ifnull(c.COLLATION_NAME, '-'), concat('=', c.EXTRA), concat('=', c.COLUMN_COMMENT),
            ifnull(c.CHARACTER_MAXIMUM_LENGTH, 0), ifnull(c.CHARACTER_OCTET_LENGTH, 0)
        from ${I_S}.COLUMNS c
        join ${I_S}.TABLES t on $(in_schema t.TABLE_SCHEMA "$1")
            and binary t.TABLE_NAME = c.TABLE_NAME and t.TABLE_TYPE = 'BASE TABLE'
        left join ${I_S}.COLUMNS p on $(in_schema p.TABLE_SCHEMA "$1")
            and binary p.TABLE_NAME = c.TABLE_NAME and p.ORDINAL_POSITION = c.ORDINAL_POSITION - 1
        where $(in_schema c.TABLE_SCHEMA "$1") order by c.TABLE_NAME, c.ORDINAL_POSITION"
}

# Keys of schema $1: table, key, and what makes it: uniqueness, type, columns in order with their
# prefix lengths and order.
keys_of() {
    sql -e "select TABLE_NAME, INDEX_NAME, concat(if(NON_UNIQUE = 0, 'unique ', ''), INDEX_TYPE,
            ' (', group_concat(concat(COLUMN_NAME, ifnull(concat('(', SUB_PART, ')'), ''),
            if(COLLATION = 'D', ' desc', '')) order by SEQ_IN_INDEX separator ', '), ')')
        from ${I_S}.STATISTICS where $(in_schema TABLE_SCHEMA "$1")
        group by TABLE_NAME, INDEX_NAME, NON_UNIQUE, INDEX_TYPE order by TABLE_NAME, INDEX_NAME"
}

# Tables and views of schema $1: name, type, engine, collation, and for a view its definition
# with the schema's name taken out, its check option and security.
objects_of() {
    sql -e "select t.TABLE_NAME, t.TABLE_TYPE, ifnull(t.ENGINE, '-'), ifnull(t.TABLE_COLLATION, '-'),
            ifnull(replace(replace(v.VIEW_DEFINITION, '\`$1\`.', ''), '\n', ' '), '-'),
            ifnull(v.CHECK_OPTION, '-'), ifnull(v.SECURITY_TYPE, '-')
        from ${I_S}.TABLES t
        left join ${I_S}.VIEWS v on $(in_schema v.TABLE_SCHEMA "$1")
            and binary v.TABLE_NAME = t.TABLE_NAME
        where $(in_schema t.TABLE_SCHEMA "$1") order by t.TABLE_NAME"
    sql -e "select ROUTINE_NAME, ROUTINE_TYPE, '-', '-', '-', '-', '-' from ${I_S}.ROUTINES
        where $(in_schema ROUTINE_SCHEMA "$1") order by ROUTINE_NAME"
}

# The differences between the database and the scratch copy, one a line: what to do, or
# "refuse<TAB>why" for what cannot be done without losing or guessing data.
#   table T | add T C PREV | modify T C PREV | notnull T C | key T K | rekey T K | view V
compare() {
    objects_of "$S" >"${work}/s.obj"
    objects_of "$D" >"${work}/d.obj"
    columns_of "$S" >"${work}/s.col"
    columns_of "$D" >"${work}/d.col"
    keys_of "$S" >"${work}/s.key"
    keys_of "$D" >"${work}/d.key"
    awk -F'\t' -v OFS='\t' '
        # True when a value of type h (with lengths hc, ho) always fits type w unchanged.
        function intrank(t) {
            return t ~ /^tinyint/ ? 1 : t ~ /^smallint/ ? 2 : t ~ /^mediumint/ ? 3 : \
                   t ~ /^int/ ? 4 : t ~ /^bigint/ ? 5 : 0
        }
        function unsig(t) { return t ~ / unsigned/ }
        function widens(h, w, hc, wc, ho, wo,    hr, wr, hp, wp) {
            if (h == w) return 1
            if (h ~ /zerofill/ || w ~ /zerofill/) return 0
            hr = intrank(h); wr = intrank(w)
            if (hr && wr) {
                if (unsig(h) == unsig(w)) return wr >= hr
                return unsig(h) && !unsig(w) && wr > hr
            }
            if (h ~ /^decimal\(/ && w ~ /^decimal\(/) {
                if (unsig(h) && !unsig(w)) {} else if (unsig(h) != unsig(w)) return 0
                split(substr(h, 9), hp, /[,)]/); split(substr(w, 9), wp, /[,)]/)
                return wp[2] >= hp[2] && wp[1] - wp[2] >= hp[1] - hp[2]
            }
            if (h ~ /^(var)?char\(|text$/ && w ~ /^(var)?char\(|text$/) {
                # CHAR drops trailing blanks that the others keep.
                if (w ~ /^char\(/ && h !~ /^char\(/) return 0
                return wc + 0 >= hc + 0 && wo + 0 >= ho + 0
            }
            return 0
        }
        function describe(f) {
            return f[5] (f[6] == "NO" ? " not null" : " null") \
                (f[7] == "(none)" ? "" : " default " f[7]) \
                (f[8] == "-" ? "" : " " f[9]) (f[10] == "=" ? "" : " " substr(f[10], 2))
        }
        FILENAME ~ /s\.obj$/ { sobj[$1] = $0; stype[$1] = $2; next }
        FILENAME ~ /d\.obj$/ { dobj[$1] = $0; dtype[$1] = $2; next }
        FILENAME ~ /s\.col$/ { scol[$1 SUBSEP $2] = $0; sorder[$1] = sorder[$1] SUBSEP $2; next }
        FILENAME ~ /d\.col$/ { dcol[$1 SUBSEP $2] = $0; dorder[$1] = dorder[$1] SUBSEP $2; next }
        FILENAME ~ /s\.key$/ { skey[$1 SUBSEP $2] = $3; next }
        FILENAME ~ /d\.key$/ { dkey[$1 SUBSEP $2] = $3; next }
        END {
            for (t in dobj)
                if (!(t in sobj))
                    print "refuse", (dtype[t] == "VIEW" ? "view " : dtype[t] ~ /PROCEDURE|FUNCTION/ ? \
                        tolower(dtype[t]) " " : "table ") t " is not in db/"
            for (t in sobj) {
                if (!(t in dobj)) {
                    if (stype[t] == "BASE TABLE") print "table", t
                    else if (stype[t] == "VIEW") print "view", t
                    else print "refuse", tolower(stype[t]) " " t " is missing (scripts/load-db.sh makes it)"
                    continue
                }
                if (stype[t] != dtype[t]) {
                    print "refuse", t " is a " tolower(dtype[t]) ", db/ has a " tolower(stype[t])
                    continue
                }
                if (stype[t] == "VIEW") {
                    if (sobj[t] != dobj[t]) print "view", t
                    continue
                }
                if (stype[t] != "BASE TABLE") continue
                split(sobj[t], so, "\t"); split(dobj[t], dx, "\t")
                if (so[3] != dx[3] || so[4] != dx[4])
                    print "refuse", "table " t " is " dx[3] " " dx[4] ", db/ has " so[3] " " so[4]
            }
            # Columns of the tables both have.
            for (k in dcol) {
                split(k, tc, SUBSEP)
                if ((tc[1] in sobj) && stype[tc[1]] == "BASE TABLE" && !(k in scol))
                    print "refuse", "column " tc[1] "." tc[2] " is not in db/"
            }
            for (t in sobj) {
                if (!(t in dobj) || stype[t] != "BASE TABLE" || dtype[t] != "BASE TABLE") continue
                # The columns both have, in the order of each.
                n = split(substr(sorder[t], 2), cols, SUBSEP)
                common_s = ""; common_d = ""
                for (i = 1; i <= n; i++) if ((t SUBSEP cols[i]) in dcol) common_s = common_s "," cols[i]
                m = split(substr(dorder[t], 2), dcols, SUBSEP)
                for (i = 1; i <= m; i++) if ((t SUBSEP dcols[i]) in scol) common_d = common_d "," dcols[i]
                moved = common_s != common_d
                for (i = 1; i <= n; i++) {
                    c = cols[i]
                    split(scol[t SUBSEP c], w, "\t")
                    if (!((t SUBSEP c) in dcol)) { print "add", t, c, w[4]; continue }
                    split(dcol[t SUBSEP c], h, "\t")
                    same = 1
                    for (j = 5; j <= 11; j++) if (w[j] != h[j]) same = 0
                    if (same) { if (moved) print "modify", t, c, w[4]; continue }
                    if (w[8] != h[8] || w[9] != h[9] || w[10] != h[10] || !widens(h[5], w[5], h[12], w[12], h[13], w[13])) {
                        print "refuse", "column " t "." c " is " describe(h) ", db/ has " describe(w)
                        continue
                    }
                    if (w[6] == "NO" && h[6] == "YES") print "notnull", t, c
                    print "modify", t, c, w[4]
                }
            }
            # Keys of the tables both have.
            for (k in dkey) {
                split(k, tk, SUBSEP)
                if ((tk[1] in sobj) && stype[tk[1]] == "BASE TABLE" && !(k in skey))
                    print "refuse", "key " tk[2] " " dkey[k] " of " tk[1] " is not in db/"
            }
            for (k in skey) {
                split(k, tk, SUBSEP)
                if (!(tk[1] in dobj) || dtype[tk[1]] != "BASE TABLE") continue
                if (!(k in dkey)) print "key", tk[1], tk[2], skey[k]
                else if (skey[k] != dkey[k]) print "rekey", tk[1], tk[2], skey[k], dkey[k]
            }
        }' "${work}/s.obj" "${work}/d.obj" "${work}/s.col" "${work}/d.col" "${work}/s.key" "${work}/d.key" |
        sort
}

# The fix-up that makes a table's rows fit a key whose columns were HAVE (as keys_of lists
# them): fix_a111 or fold_j110 for the key changes that earlier versions of db/ made; nothing for
# any other key.
# Usage: fixup_of TABLE KEY HAVE
fixup_of() {
    case "${1,,}.$2.$3" in
        "a111.PRIMARY.unique BTREE (CUSCDE, TITLES)") echo fix_a111 ;;
        "j110.PRIMARY.unique BTREE (TAKCDE, TAKCD1, FIXNUM, FRMNUM)") echo fold_j110 ;;
    esac
}

# The rows that stand in the way of a unique key, when the fix-up of the table cannot make them
# right: "refuse" lines. The key's columns as listed by keys_of.
# Usage: key_conflicts TABLE KEY WANTED HAVE
key_conflicts() {
    local table="$1" key="$2" wanted="$3" have="${4:-}" cols missing fixup
    fixup="$(fixup_of "$table" "$key" "$have")"
    # Gift items keyed by customer and title are numbered per customer.
    [[ "$fixup" != fix_a111 ]] || return 0
    if [[ "$fixup" == fold_j110 ]]; then
        # The blocks fold_j110 cannot fold: more than one active block under a prefix, or a
        # retired range that does not lie below the kept block's (a switch under one prefix only
        # moves up).
        sql -e "select concat('number blocks ', j.TAKCDE, '/', j.TAKCD1, '/', j.FIXNUM,
                ' cannot be folded into one row of J110 (ranges FRMNUM-TOONUM USECHK: ',
                group_concat(concat(j.FRMNUM, '-', j.TOONUM, ' ', j.USECHK) order by j.FRMNUM
                separator ', '), ')')
            from \`${D}\`.\`${table}\` j join ($(j110_groups "$table")) f
              on f.TAKCDE = j.TAKCDE and f.TAKCD1 = j.TAKCD1 and f.FIXNUM = j.FIXNUM
            group by j.TAKCDE, j.TAKCD1, j.FIXNUM
            having sum(j.USECHK = 'Y') > 1 or sum(j.FRMNUM = f.KEEPFRM) <> 1
                or sum(j.FRMNUM <> f.KEEPFRM and (j.USECHK = 'Y' or j.TOONUM > f.KEEPFRM)) > 0" |
            sed 's/^/refuse\t/'
        return 0
    fi
    [[ "$wanted" == unique* ]] || return 0
    cols="${wanted#*(}"
    cols="${cols%)}"
    cols="${cols// desc/}"
    # Prefix lengths: compared on the whole column, which may name more rows than the key refuses.
    cols="$(sed -E 's/\([0-9]+\)//g' <<<"$cols")"
    # Rows of columns still to be added are checked by the ALTER itself.
    missing="$(awk -F', ' -v t="$table" -v f="${work}/d.col" '
        BEGIN { while ((getline l < f) > 0) { split(l, x, "\t"); if (x[1] == t) have[x[2]] = 1 } }
        { for (i = 1; i <= NF; i++) if (!($i in have)) print $i }' <<<"$cols")"
    [[ -z "$missing" ]] || return 0
    local quoted
    # shellcheck disable=SC2016  # backquotes of SQL names
    quoted="$(sed -E 's/([A-Za-z0-9_]+)/`\1`/g' <<<"$cols")"
    sql -e "select concat('key ${key} (${cols}) of ${table}: rows share ', concat_ws(', ', ${quoted}),
            ' (', count(*), ' rows)')
        from \`${D}\`.\`${table}\` group by ${quoted} having count(*) > 1 limit 10" |
        sed 's/^/refuse\t/'
}

# J110's blocks that share series, sub-series and prefix, with the range start of the row the
# numbering keeps: the active block, else the latest. The table's name as the database has it
# (j110 on a server that keeps names in lower case) is the argument, here and in the fix-ups.
# Usage: j110_groups TABLE
j110_groups() {
    printf '%s' "select TAKCDE, TAKCD1, FIXNUM,
        coalesce(max(case when USECHK = 'Y' then FRMNUM end), max(FRMNUM)) as KEEPFRM
        from \`${D}\`.\`$1\` group by TAKCDE, TAKCD1, FIXNUM having count(*) > 1"
}

# Gift items of the first form, keyed by customer and title: numbered per customer by title, in
# one statement (a run cut off after it numbers them the same way again).
fix_a111() {
    run_in_db "A111" "UPDATE \`$1\` a JOIN (SELECT CUSCDE, TITLES,
            ROW_NUMBER() OVER (PARTITION BY CUSCDE ORDER BY TITLES) AS N FROM \`$1\`) s
          ON s.CUSCDE = a.CUSCDE AND s.TITLES = a.TITLES
        SET a.ADMSLN = s.N"
    changes+=("A111: gift items numbered per customer")
}

# Number blocks keyed by their range start: each prefix's rows folded into the kept one, whose
# OLDFRM/OLDTOO then span what the others handed out (FRMNUM, CURNUM] and kept (OLDFRM, OLDTOO],
# as a switch to a successor keeps them. In one transaction.
fold_j110() {
    local table="$1" folded
    folded="$(sql -e "select concat(j.TAKCDE, '/', j.TAKCD1, '/', j.FIXNUM, ' ', j.FRMNUM, '-',
            j.TOONUM, ' (', j.USECHK, ')')
        from \`${D}\`.\`${table}\` j join ($(j110_groups "$table")) f
          on f.TAKCDE = j.TAKCDE and f.TAKCD1 = j.TAKCD1 and f.FIXNUM = j.FIXNUM
        where j.FRMNUM <> f.KEEPFRM order by 1")"
    [[ -n "$folded" ]] || return 0
    run_in_db "J110" "START TRANSACTION;
        CREATE TEMPORARY TABLE vel_fold AS $(j110_groups "$table");
        CREATE TEMPORARY TABLE vel_handed AS
        SELECT f.TAKCDE, f.TAKCD1, f.FIXNUM, MIN(h.A) AS HFRM, MAX(h.B) AS HTOO
        FROM vel_fold f JOIN (
            SELECT TAKCDE, TAKCD1, FIXNUM, FRMNUM, 0 AS OLD, FRMNUM AS A, CURNUM AS B
            FROM \`${table}\` WHERE CURNUM > FRMNUM
            UNION ALL
            SELECT TAKCDE, TAKCD1, FIXNUM, FRMNUM, 1, OLDFRM, OLDTOO FROM \`${table}\` WHERE OLDTOO > OLDFRM
        ) h ON h.TAKCDE = f.TAKCDE AND h.TAKCD1 = f.TAKCD1 AND h.FIXNUM = f.FIXNUM
            AND (h.OLD = 1 OR h.FRMNUM <> f.KEEPFRM)
        GROUP BY f.TAKCDE, f.TAKCD1, f.FIXNUM;
        UPDATE \`${table}\` j
        JOIN vel_fold f ON f.TAKCDE = j.TAKCDE AND f.TAKCD1 = j.TAKCD1 AND f.FIXNUM = j.FIXNUM
            AND j.FRMNUM = f.KEEPFRM
        LEFT JOIN vel_handed h ON h.TAKCDE = j.TAKCDE AND h.TAKCD1 = j.TAKCD1 AND h.FIXNUM = j.FIXNUM
        SET j.OLDFRM = IFNULL(h.HFRM, 0), j.OLDTOO = IFNULL(h.HTOO, 0);
        DELETE j FROM \`${table}\` j
        JOIN vel_fold f ON f.TAKCDE = j.TAKCDE AND f.TAKCD1 = j.TAKCD1 AND f.FIXNUM = j.FIXNUM
        WHERE j.FRMNUM <> f.KEEPFRM;
        COMMIT;"
    while IFS= read -r row; do
        changes+=("J110: block ${row} folded into the row kept under its prefix")
    done <<<"$folded"
}

# What keeps the database from working as db/ defines it, one a line: a view that cannot be read
# (a table it reads is gone or changed), a view or routine that names a table of another
# database (for a routine, as its text has it; information_schema aside, which describes the
# server). Names compare as the server compares them. The views are those the last compare
# listed.
unsound_objects() {
    local view err
    while IFS= read -r view; do
        if ! err="$(sql -e "select 1 from \`${D}\`.\`${view}\` limit 0" 2>&1)"; then
            err="$(grep -m1 '^ERROR' <<<"$err" || printf '%s' "${err//$'\n'/ }")"
            printf 'view %s cannot be read: %s\n' "$view" "$err"
        fi
    done < <(awk -F'\t' '$2 == "VIEW" { print $1 }' "${work}/d.obj")
    {
        printf "set @db = '%s', @lctn = %s;\n" "$D" "$LCTN"
        cat <<'SQL'
select distinct concat(o.KIND, ' ', o.NAME, ' refers to ', t.TABLE_SCHEMA, '.', t.TABLE_NAME,
    ' of another database')
from (
    select 'view' as KIND, TABLE_NAME as NAME, VIEW_DEFINITION as BODY
    from information_schema.VIEWS where binary TABLE_SCHEMA = @db
    union all
    select lower(ROUTINE_TYPE), ROUTINE_NAME, ROUTINE_DEFINITION
    from information_schema.ROUTINES where binary ROUTINE_SCHEMA = @db
) o
join information_schema.TABLES t
    on t.TABLE_SCHEMA <> 'information_schema'
    and if(@lctn = 0, binary t.TABLE_SCHEMA <> @db, lower(t.TABLE_SCHEMA) <> lower(@db))
    and o.BODY regexp concat(if(@lctn = 0, '(?-i)', '(?i)'), '(^|[^0-9A-Za-z_$])`?',
        regexp_replace(t.TABLE_SCHEMA, '([^0-9A-Za-z_])', '\\\\\\1'),
        '`?[[:space:]]*[.][[:space:]]*`?',
        regexp_replace(t.TABLE_NAME, '([^0-9A-Za-z_])', '\\\\\\1'), '`?($|[^0-9A-Za-z_$])')
order by 1;
SQL
    } | sql
}

compare >"${work}/plan"

# What the plan cannot do: named, and nothing changed.
refusals=()
while IFS=$'\t' read -r what table column _; do
    case "$what" in
        refuse) refusals+=("$table") ;;
        notnull)
            n="$(sql -e "select count(*) from \`${D}\`.\`${table}\` where \`${column}\` is null")"
            ((n == 0)) || refusals+=("column ${table}.${column} holds ${n} NULL values, db/ has it NOT NULL")
            ;;
    esac
done <"${work}/plan"
while IFS=$'\t' read -r what table key wanted have; do
    [[ "$what" == key || "$what" == rekey ]] || continue
    while IFS=$'\t' read -r _ why; do
        [[ -z "$why" ]] || refusals+=("$why")
    done < <(key_conflicts "$table" "$key" "$wanted" "$have")
done <"${work}/plan"
if ((${#refusals[@]})); then
    for r in "${refusals[@]}"; do
        printf '%s: %s\n' "${0##*/}" "$r" >&2
    done
    vel_die "database ${DB_NAME} differs from db/ in ways this command does not change without losing or guessing data (above); nothing was changed"
fi

changes=()

# Tables the database lacks: made like the scratch copy's.
while IFS=$'\t' read -r what table _; do
    [[ "$what" == table ]] || continue
    [[ "$table" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "unexpected table name: ${table}"
    run_in_db "$table" "CREATE TABLE \`${table}\` LIKE \`${S}\`.\`${table}\`"
    changes+=("table ${table} created")
done <"${work}/plan"

# Per table one ALTER for its columns and the keys that need no rows made right first; then the
# rows made right, then the keys that needed it.
while IFS= read -r table; do
    [[ "$table" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "unexpected table name: ${table}"
    wanted="$(table_lines "$S" "$table")"
    first=()
    later=()
    added=()
    made=()
    keys_added=()
    keys_made=()
    # Columns in db/'s order, so that each finds the one before it in place.
    while IFS=$'\t' read -r what t column previous; do
        [[ "$t" == "$table" && ("$what" == add || "$what" == modify) ]] || continue
        definition="$(line_of "$wanted" "  \`${column}\` ")"
        [[ -n "$definition" ]] || vel_die "no definition of ${table}.${column}"
        place="FIRST"
        [[ "$previous" == - ]] || place="AFTER \`${previous}\`"
        if [[ "$what" == add ]]; then
            first+=("ADD COLUMN ${definition#  } ${place}")
            added+=("$column")
        else
            first+=("MODIFY COLUMN ${definition#  } ${place}")
            made+=("${column} ${definition#  \`"${column}"\` }")
        fi
    done < <(awk -F'\t' -v OFS='\t' -v t="$table" '
        FILENAME ~ /s\.col$/ { if ($1 == t) pos[$2] = $3; next }
        { print pos[$3] + 0, $0 }' "${work}/s.col" "${work}/plan" | sort -n -k1,1 | cut -f2-)
    fixup=""
    while IFS=$'\t' read -r what t key _ have; do
        [[ "$t" == "$table" && ("$what" == key || "$what" == rekey) ]] || continue
        if [[ "$key" == PRIMARY ]]; then
            definition="$(line_of "$wanted" "  PRIMARY KEY ")"
            drop="DROP PRIMARY KEY"
        else
            definition="$(line_of "$wanted" "  KEY \`${key}\` ")"
            [[ -n "$definition" ]] || definition="$(line_of "$wanted" "  UNIQUE KEY \`${key}\` ")"
            drop="DROP KEY \`${key}\`"
        fi
        [[ -n "$definition" ]] || vel_die "no definition of key ${key} of ${table}"
        clauses=()
        [[ "$what" == key ]] || clauses+=("$drop")
        clauses+=("ADD ${definition#  }")
        known="$(fixup_of "$table" "$key" "$have")"
        [[ -z "$known" ]] || fixup="$known"
        if [[ -n "$fixup" && "$key" == PRIMARY ]]; then
            later+=("${clauses[@]}")
        else
            first+=("${clauses[@]}")
        fi
        if [[ "$what" == key ]]; then
            keys_added+=("$key")
        else
            keys_made+=("$key")
        fi
    done <"${work}/plan"
    # One statement: made whole or, on an error, not at all.
    for clauses_name in first later; do
        declare -n list="$clauses_name"
        if ((${#list[@]})); then
            statement="$(printf '%s, ' "${list[@]}")"
            run_in_db "$table" "ALTER TABLE \`${table}\` ${statement%, }"
        fi
        unset -n list
        [[ "$clauses_name" != first || -z "$fixup" ]] || "$fixup" "$table"
    done
    # Say "T: A, B added; C made TYPE; key K added; key L made again".
    said=()
    joined="$(printf '%s, ' "${added[@]}")"
    ((${#added[@]} == 0)) || said+=("${joined%, } added")
    joined="$(printf '%s, ' "${made[@]}")"
    ((${#made[@]} == 0)) || said+=("made ${joined%, }")
    joined="$(printf '%s, ' "${keys_added[@]}")"
    ((${#keys_added[@]} == 0)) || said+=("key ${joined%, } added")
    joined="$(printf '%s, ' "${keys_made[@]}")"
    ((${#keys_made[@]} == 0)) || said+=("key ${joined%, } made again")
    joined="$(printf '%s; ' "${said[@]}")"
    changes+=("${table^^}: ${joined%; }")
done < <(awk -F'\t' '$1 ~ /^(add|modify|key|rekey)$/ { print $2 }' "${work}/plan" | sort -u)

# Views that the database lacks or that differ: made again as the scratch copy has them, over
# the database's own tables; a view over another one waits for it (a later pass).
views=()
while IFS=$'\t' read -r what view; do
    [[ "$what" != view ]] || views+=("$view")
done <"${work}/plan"
for _ in 1 2 3 4 5; do
    ((${#views[@]})) || break
    left=()
    for view in "${views[@]}"; do
        [[ "$view" =~ ^[A-Za-z0-9_]+$ ]] || vel_die "unexpected view name: ${view}"
        # The scratch copy's view, its own schema's name taken out.
        statement="$(sql_raw "select concat('CREATE OR REPLACE ALGORITHM=', ALGORITHM,
                ' SQL SECURITY ', SECURITY_TYPE, ' VIEW \`${view}\` AS ',
                replace(VIEW_DEFINITION, '\`${S}\`.', ''),
                if(CHECK_OPTION = 'NONE', '', concat(' WITH ', CHECK_OPTION, ' CHECK OPTION')))
            from ${I_S}.VIEWS where $(in_schema TABLE_SCHEMA "$S") and binary TABLE_NAME = '${view}'")"
        if printf '%s\n' "$statement" |
            "${client[@]}" --database="$D" >/dev/null 2>"${work}/view.err"; then
            changes+=("view ${view} made")
        else
            left+=("$view")
        fi
    done
    ((${#left[@]} < ${#views[@]})) || vel_die "view ${left[0]}: $(<"${work}/view.err")"
    views=("${left[@]}")
done

# The database now matches db/, or the upgrade says what still differs.
compare >"${work}/after"
if [[ -s "${work}/after" ]]; then
    while IFS=$'\t' read -r what rest; do
        printf '%s: still differs from db/: %s %s\n' "${0##*/}" "$what" "${rest//$'\t'/ }" >&2
    done <"${work}/after"
    vel_die "database ${DB_NAME} was changed but does not match db/ yet"
fi

# Matching db/ is not enough: a view that reads another database's tables, or tables that are
# gone, matches as well when the definitions are compared without schema names. The database is
# also proven to work: every view can be read, and no view or routine refers to a table of
# another database.
mapfile -t unsound < <(unsound_objects)
if ((${#unsound[@]})); then
    for u in "${unsound[@]}"; do
        printf '%s: %s\n' "${0##*/}" "$u" >&2
    done
    vel_die "database ${DB_NAME} does not work as db/ defines it (above)"
fi

if ((${#changes[@]})); then
    for c in "${changes[@]}"; do
        vel_say "$c"
    done
    vel_say "database ${DB_NAME} upgraded"
else
    vel_say "database ${DB_NAME} was up to date"
fi
