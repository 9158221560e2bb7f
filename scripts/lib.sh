# shellcheck shell=bash
# Shared helpers, sourced by the scripts in this folder (not run on its own).

VEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VEL_BUILD_DIR="${VEL_ROOT}/build"

vel_die() {
    printf '%s: %s\n' "${0##*/}" "$*" >&2
    exit 1
}

vel_say() {
    printf '%s: %s\n' "${0##*/}" "$*"
}

# VEL_VAR as an absolute path; relative values are taken from the current folder.
vel_var_init() {
    VEL_VAR="${VEL_VAR:-${VEL_BUILD_DIR}/var/demo}"
    case "$VEL_VAR" in
        /*) ;;
        *) VEL_VAR="$(pwd)/${VEL_VAR}" ;;
    esac
    VEL_VAR="${VEL_VAR%/}"
    export VEL_VAR
}

# Socket path of a private server, PATH inside VEL_VAR when short enough (the kernel limit is
# 107 bytes), else its file name in a per-VEL_VAR folder under /tmp.
# Usage: vel_socket_path PATH
vel_socket_path() {
    local sock="${VEL_VAR}/$1"
    if ((${#sock} > 100)); then
        local hash
        hash="$(printf '%s' "$VEL_VAR" | sha1sum | cut -c1-12)"
        sock="/tmp/vel-${hash}/${1##*/}"
    fi
    printf '%s\n' "$sock"
}

# Socket path of the private MariaDB.
vel_db_socket() {
    vel_socket_path my.sock
}

# Socket path of the private CUPS instance (scripts/printer.sh).
vel_cups_socket() {
    vel_socket_path cups/cups.sock
}

# The queue of the demo's PDF printer (scripts/printer.sh), the default printer of the run.
# shellcheck disable=SC2034  # read by the scripts that source this file
VEL_PDF_QUEUE=VelmorantPDF

# Client command line for the private instance (root has no password on it).
vel_mariadb() {
    local sock
    sock="$(vel_db_socket)"
    mariadb --no-defaults --protocol=socket --socket="$sock" --user=root \
        --default-character-set=utf8mb4 "$@"
}

vel_db_alive() {
    vel_mariadb --connect-timeout=2 -N -e 'select 1' >/dev/null 2>&1
}

# True while PID exists and is not a zombie (an orphan may wait a while to be reaped).
vel_alive() {
    local stat
    stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
    stat="${stat##*) }"
    [[ -n "$stat" && "${stat:0:1}" != Z && "${stat:0:1}" != X ]]
}

# Prints the pid in FILE when that process is alive and its name is NAME.
vel_pid_of() {
    local file="$1" name="$2" pid comm
    [[ -s "$file" ]] || return 1
    pid="$(tr -dc '0-9' <"$file")"
    [[ -n "$pid" ]] || return 1
    [[ -r "/proc/${pid}/comm" ]] || return 1
    comm="$(<"/proc/${pid}/comm")"
    # comm is cut to 15 characters.
    [[ "$comm" == "${name:0:15}" ]] || return 1
    vel_alive "$pid" || return 1
    printf '%s\n' "$pid"
}

# Stops the process named in FILE: SIGTERM, wait up to TIMEOUT seconds, then SIGKILL.
vel_stop_pidfile() {
    local file="$1" name="$2" timeout="${3:-20}" pid i
    if ! pid="$(vel_pid_of "$file" "$name")"; then
        rm -f "$file"
        return 0
    fi
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < timeout * 10; i++)); do
        vel_alive "$pid" || break
        sleep 0.1
    done
    if vel_alive "$pid"; then
        vel_say "${name} (pid ${pid}) did not stop within ${timeout}s; killing it" >&2
        kill -KILL "$pid" 2>/dev/null || true
        for ((i = 0; i < 50; i++)); do
            vel_alive "$pid" || break
            sleep 0.1
        done
    fi
    rm -f "$file"
}

# Starts a command detached from the caller's terminal and pipes (so that ctest and run.sh
# don't wait on inherited descriptors), writes its pid to PIDFILE, appends output to OUTFILE.
vel_spawn() {
    local pidfile="$1" outfile="$2"
    shift 2
    local name="${1##*/}" i
    rm -f "$pidfile"
    # The inner shell writes its own pid and then execs, so the pid is the program's.
    # shellcheck disable=SC2016
    setsid bash -c 'printf "%s\n" "$$" >"$1"; shift; exec "$@"' vel-spawn "$pidfile" "$@" \
        </dev/null >>"$outfile" 2>&1 &
    # Return once the exec has happened, so that the pid file names the program.
    for ((i = 0; i < 100; i++)); do
        vel_pid_of "$pidfile" "$name" >/dev/null && return 0
        vel_alive "$!" || break
        sleep 0.05
    done
    rm -f "$pidfile"
    {
        printf '%s: could not start %s\n' "${0##*/}" "$1"
        printf -- '--- %s (tail)\n' "$outfile"
        tail -n 30 "$outfile" 2>/dev/null || true
    } >&2
    exit 1
}

# True when something accepts TCP connections on 127.0.0.1:PORT.
vel_port_open() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Writes $VEL_VAR/dataserver.conf (mode 0600).
# Usage: vel_write_dataserver_conf PORT UPDATE_DIR UPLOAD_DIR
# Database from VEL_DB_NAME. The service login is the data server's built-in one (CMake's
# VEL_SERVICE_LOGIN_USER / VEL_SERVICE_LOGIN_PASSWORD, which the client's build shares), unless
# VEL_LOGIN_USER / VEL_LOGIN_PASSWORD are set.
vel_write_dataserver_conf() {
    local port="$1" update_dir="$2" upload_dir="$3"
    local conf="${VEL_VAR}/dataserver.conf"
    local user="${VEL_LOGIN_USER:-}"
    local password="${VEL_LOGIN_PASSWORD-}"
    local v
    [[ "$port" =~ ^[0-9]+$ ]] || vel_die "bad port: ${port}"
    for v in "$user" "$password" "$update_dir" "$upload_dir"; do
        [[ "$v" != *$'\n'* ]] || vel_die "configuration values must be single lines"
    done
    mkdir -p "$VEL_VAR"
    local tmp
    tmp="$(umask 077 && mktemp "${conf}.XXXXXX")"
    {
        printf '# Written by scripts/lib.sh; rewritten on every start.\n'
        printf 'listen = 127.0.0.1\n'
        printf 'port = %s\n' "$port"
        printf 'db_socket = %s\n' "$(vel_db_socket)"
        printf 'db_user = root\n'
        printf 'db_name = %s\n' "${VEL_DB_NAME:-velmorant}"
        [[ -z "$user" ]] || printf 'login_user = %s\n' "$user"
        # Set but empty is a password of its own.
        [[ -z "${VEL_LOGIN_PASSWORD+set}" ]] || printf 'login_password = %s\n' "$password"
        printf 'update_dir = %s\n' "$update_dir"
        printf 'upload_dir = %s\n' "$upload_dir"
        printf 'log_file = %s\n' "${VEL_VAR}/dataserver.log"
    } >"$tmp"
    chmod 0600 "$tmp"
    mv -f "$tmp" "$conf"
    printf '%s\n' "$conf"
}

# Starts BIN --config $VEL_VAR/dataserver.conf in the background and waits until PORT answers.
# Usage: vel_start_dataserver BIN PORT
vel_start_dataserver() {
    local bin="$1" port="$2"
    local pidfile="${VEL_VAR}/dataserver.pid" out="${VEL_VAR}/dataserver.out"
    [[ -x "$bin" ]] || vel_die "data server binary not found or not executable: ${bin} (build it first)"
    vel_stop_pidfile "$pidfile" "${bin##*/}"
    if vel_port_open "$port"; then
        vel_die "port ${port} is already in use by another program"
    fi
    : >"$out"
    vel_spawn "$pidfile" "$out" "$bin" --config "${VEL_VAR}/dataserver.conf"
    local i pid
    for ((i = 0; i < 300; i++)); do
        if vel_port_open "$port"; then
            return 0
        fi
        if ! pid="$(vel_pid_of "$pidfile" "${bin##*/}")"; then
            break
        fi
        sleep 0.1
    done
    {
        printf '%s: the data server did not come up on port %s\n' "${0##*/}" "$port"
        printf -- '--- %s (tail)\n' "$out"
        tail -n 30 "$out" 2>/dev/null || true
        printf -- '--- %s (tail)\n' "${VEL_VAR}/dataserver.log"
        tail -n 30 "${VEL_VAR}/dataserver.log" 2>/dev/null || true
    } >&2
    vel_stop_pidfile "$pidfile" "${bin##*/}" 5
    exit 1
}

vel_stop_dataserver() {
    local bin="${1:-dataserver}"
    vel_stop_pidfile "${VEL_VAR}/dataserver.pid" "${bin##*/}" 15
}

# Path of a built program: build/bin/NAME, where the build puts the programs, else
# build/SUBDIR/NAME.
vel_bin() {
    local name="$1" subdir="$2"
    if [[ -e "${VEL_BUILD_DIR}/bin/${name}" || ! -e "${VEL_BUILD_DIR}/${subdir}/${name}" ]]; then
        printf '%s\n' "${VEL_BUILD_DIR}/bin/${name}"
    else
        printf '%s\n' "${VEL_BUILD_DIR}/${subdir}/${name}"
    fi
}

# Configure and build build/ with the flags test.sh and run.sh share, so both reuse one tree.
# Extra arguments go to the configure step; cache values they set (the launcher's update key)
# stay for later builds that don't repeat them.
# With --quiet first, only what shows work being done is printed (the files compiled and linked,
# and every error): nothing at all when everything is up to date. A failed configure step is
# printed whole. Each --target NAME (before the configure arguments) builds that target and
# what it needs instead of everything.
# Usage: vel_build [--quiet] [--target NAME]... [CONFIGURE_ARG...]
vel_build() {
    local quiet=0 out
    local targets=()
    while (($#)); do
        case "$1" in
            --quiet) quiet=1 ;;
            --target)
                targets+=(--target "$2")
                shift
                ;;
            *) break ;;
        esac
        shift
    done
    local configure=(cmake -S "$VEL_ROOT" -B "$VEL_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
        -DVEL_WERROR=ON "$@")
    local build=(cmake --build "$VEL_BUILD_DIR" -j"$(nproc)" "${targets[@]}")
    if ((!quiet)); then
        "${configure[@]}"
        "${build[@]}"
        return
    fi
    if ! out="$("${configure[@]}" 2>&1)"; then
        printf '%s\n' "$out" >&2
        vel_die "configuring ${VEL_BUILD_DIR} failed"
    fi
    # Dropped: the lines the Makefile generator prints for targets that are already up to date.
    # The status is the build's (the scripts run with pipefail).
    if ! "${build[@]}" 2>&1 | sed -u -E \
        -e '/^\[ *[0-9]+%\] (Built target|Automatic (MOC|UIC|RCC)( and UIC)? for target) /d' \
        -e '/^Consolidate compiler generated dependencies of target /d' \
        -e '/^g?make(\[[0-9]+\])?: (Entering|Leaving) directory /d'; then
        vel_die "building ${VEL_BUILD_DIR} failed"
    fi
}

# Makes the update signer's key pair in DIR once (private.pem, readable by the owner only) and
# prints the public key as 64 hex digits, the form the launcher's build takes.
# Usage: vel_update_key DIR
vel_update_key() {
    local dir="$1" hex
    mkdir -p "$dir"
    chmod 0700 "$dir"
    if [[ ! -s "${dir}/private.pem" ]]; then
        (umask 077 && openssl genpkey -algorithm ed25519 -out "${dir}/private.pem.tmp") ||
            vel_die "could not make the update key in ${dir}"
        mv -f "${dir}/private.pem.tmp" "${dir}/private.pem"
    fi
    # The raw key is the last 32 bytes of its DER form.
    hex="$(openssl pkey -in "${dir}/private.pem" -pubout -outform DER | tail -c 32 |
        od -An -v -tx1 | tr -d ' \n')"
    [[ "$hex" =~ ^[0-9a-f]{64}$ ]] || vel_die "could not read the public key of ${dir}/private.pem"
    printf '%s\n' "$hex"
}

# The demo's update: one harmless page in UPDATE_DIR, signed with KEY. S100 names it in
# db/demo/launcher.sql with a version newer than the one a fresh demo user has installed.
# Usage: vel_demo_update UPDATE_DIR KEY
vel_demo_update() {
    local dir="$1" key="$2"
    mkdir -p "${dir}/Update"
    cat >"${dir}/Update/readme.html" <<'HTML'
<!DOCTYPE html>
<html lang="ko">
<head><meta charset="utf-8"><title>Velmorant 1.0.1</title></head>
<body>
<h1>Velmorant 1.0.1</h1>
<p>TavroUpdate가 데이터 서버에서 내려받아 서명을 확인한 뒤 설치한 데모 업데이트입니다.</p>
<p>A demo update: TavroUpdate fetched this page from the data server, checked its signature
and installed it beside the client before starting it.</p>
</body>
</html>
HTML
    bash "${VEL_ROOT}/scripts/sign-update.sh" "$key" "$dir" Update/readme.html >/dev/null
}

# Prints the ids of the current user's live processes running the executable EXE (its real
# path; a file replaced since its start still counts), one a line.
# Usage: vel_exe_pids EXE
vel_exe_pids() {
    local exe target p pid
    exe="$(readlink -f "$1")"
    for p in /proc/[0-9]*; do
        pid="${p#/proc/}"
        [[ -O "$p" ]] || continue
        target="$(readlink "${p}/exe" 2>/dev/null)" || continue
        target="${target% (deleted)}"
        [[ "$target" == "$exe" ]] && vel_alive "$pid" && printf '%s\n' "$pid"
    done
    return 0
}

# True when SECTION holds KEY in the programs' per-user settings file (letter case ignored).
# Usage: vel_has_user_setting SECTION KEY
vel_has_user_setting() {
    local section="$1" key="$2"
    local file="${XDG_CONFIG_HOME:-${HOME}/.config}/KALVO/Velmorant.conf"
    [[ -f "$file" ]] || return 1
    awk -v section="[${section}]" -v key="$key" '
        /^\[/ { insection = (tolower($0) == tolower(section)); next }
        insection {
            split($0, kv, "=")
            k = kv[1]; gsub(/[ \t]+$/, "", k)
            if (tolower(k) == tolower(key)) { found = 1; exit }
        }
        END { exit !found }' "$file"
}

# Sets KEY = VALUE in SECTION of the programs' per-user settings file
# ($XDG_CONFIG_HOME/KALVO/Velmorant.conf, the INI file the programs read their registry key
# "\SOFTWARE\KALVO\Velmorant\<section>" from), keeping every other line.
# Usage: vel_set_user_setting SECTION KEY VALUE
vel_set_user_setting() {
    local section="$1" key="$2" value="$3"
    local dir="${XDG_CONFIG_HOME:-${HOME}/.config}/KALVO"
    local file="${dir}/Velmorant.conf" tmp
    mkdir -p "$dir"
    touch "$file"
    tmp="$(mktemp "${file}.XXXXXX")"
    # Quoted, so that commas and blanks stay one text when the programs read it back.
    value="${value//\\/\\\\}"
    value="\"${value//\"/\\\"}\""
    # Through the environment: awk -v would undo the escapes.
    VEL_INI_VALUE="$value" awk -v section="[${section}]" -v key="$key" '
        function emit(name) { print name "=" ENVIRON["VEL_INI_VALUE"]; done = 1 }
        /^\[/ { if (insection && !done) emit(key); insection = (tolower($0) == tolower(section)) }
        insection && !done {
            split($0, kv, "=")
            k = kv[1]; gsub(/[ \t]+$/, "", k)
            if (tolower(k) == tolower(key)) { emit(k); next }
        }
        { print }
        END {
            if (!done) {
                if (!insection) print section
                emit(key)
            }
        }' "$file" >"$tmp"
    mv -f "$tmp" "$file"
}
