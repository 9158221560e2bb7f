#!/usr/bin/env bash
# Private MariaDB instance under $VEL_VAR (default <repo>/build/var/demo).
# Usage: db.sh init|start|stop|reset|status|socket
#   status exits 0 when running, 3 when stopped.
#   VEL_DB_PORT set -> listen on 127.0.0.1:$VEL_DB_PORT as well as the socket.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
vel_var_init

DATA="${VEL_VAR}/mariadb"
TMPD="${VEL_VAR}/mariadb-tmp"
PIDFILE="${VEL_VAR}/mariadbd.pid"
ERRLOG="${VEL_VAR}/mariadbd.err"
SOCK="$(vel_db_socket)"

user_args=()
if ((EUID == 0)); then
    user_args=(--user=root)
fi

prepare_dirs() {
    mkdir -p "$VEL_VAR" "$DATA" "$TMPD"
    local sockdir="${SOCK%/*}"
    if [[ ! -d "$sockdir" ]]; then
        (umask 077 && mkdir -p "$sockdir")
    fi
    [[ -O "$sockdir" ]] || vel_die "socket folder ${sockdir} belongs to another user"
    printf '%s\n' "$SOCK" >"${VEL_VAR}/socket-path"
}

is_running() {
    vel_pid_of "$PIDFILE" mariadbd >/dev/null
}

cmd_init() {
    prepare_dirs
    if [[ -n "$(ls -A "$DATA")" ]]; then
        return 0
    fi
    vel_say "initialising ${DATA}"
    if ! mariadb-install-db --no-defaults --datadir="$DATA" "${user_args[@]}" \
        --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
        --innodb-log-file-size=8M --lower-case-table-names=1 \
        >"${VEL_VAR}/mariadb-install-db.log" 2>&1; then
        tail -n 30 "${VEL_VAR}/mariadb-install-db.log" >&2 || true
        # A half-made data folder would be taken as initialised next time.
        rm -rf "$DATA"
        vel_die "mariadb-install-db failed (log: ${VEL_VAR}/mariadb-install-db.log)"
    fi
}

cmd_start() {
    if is_running; then
        vel_say "already running (socket ${SOCK})"
        return 0
    fi
    rm -f "$PIDFILE"
    cmd_init
    local net_args=(--skip-networking)
    if [[ -n "${VEL_DB_PORT:-}" ]]; then
        [[ "$VEL_DB_PORT" =~ ^[0-9]+$ ]] || vel_die "bad VEL_DB_PORT: ${VEL_DB_PORT}"
        net_args=(--bind-address=127.0.0.1 --port="$VEL_DB_PORT")
    fi
    vel_spawn "$PIDFILE" "${VEL_VAR}/mariadbd.out" \
        mariadbd --no-defaults --datadir="$DATA" "${user_args[@]}" \
        --socket="$SOCK" --pid-file="$PIDFILE" --tmpdir="$TMPD" --log-error="$ERRLOG" \
        --innodb-log-file-size=8M --innodb-buffer-pool-size=64M --lower-case-table-names=1 \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
        "${net_args[@]}"
    local i
    for ((i = 0; i < 300; i++)); do
        if vel_db_alive; then
            vel_say "running (socket ${SOCK})"
            return 0
        fi
        is_running || break
        sleep 0.1
    done
    {
        printf '%s: MariaDB did not come up\n' "${0##*/}"
        tail -n 30 "$ERRLOG" 2>/dev/null || true
    } >&2
    vel_stop_pidfile "$PIDFILE" mariadbd 10
    exit 1
}

cmd_stop() {
    if is_running; then
        vel_stop_pidfile "$PIDFILE" mariadbd 30
        vel_say "stopped"
    else
        rm -f "$PIDFILE"
    fi
}

cmd_reset() {
    cmd_stop
    rm -rf "$DATA" "$TMPD"
    cmd_init
    cmd_start
}

cmd_status() {
    if is_running; then
        echo running
    else
        echo stopped
        exit 3
    fi
}

case "${1:-}" in
    init) cmd_init ;;
    start) cmd_start ;;
    stop) cmd_stop ;;
    reset) cmd_reset ;;
    status) cmd_status ;;
    socket) printf '%s\n' "$SOCK" ;;
    *)
        echo "usage: ${0##*/} init|start|stop|reset|status|socket" >&2
        exit 2
        ;;
esac
