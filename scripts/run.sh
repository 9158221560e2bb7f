#!/usr/bin/env bash
# Demo run: builds the three programs, starts the private MariaDB, the data server on port 2001
# and the private CUPS with the demo's PDF printer, then the launcher TavroUpdate, as users start
# the system: it installs the demo update and starts the client. Leaving the client (or Ctrl-C,
# or closing the terminal) stops all of it. One run at a time.
# Usage: run.sh [--reset]    (run.sh --help says more)
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VEL_ROOT"

PORT=2001
SERVER_URL="http://127.0.0.1:${PORT}/Velmorant/Server1"
# What the demo runs; the tests and benchmarks are built by test.sh.
TARGETS=(SabelPrj TavroUpdate dataserver)
# Measured: a fresh clone with an empty compiler cache, 8 cores (2.5 minutes to the login while
# other builds ran beside it).
FIRST_BUILD_MINUTES=3

# The program the demo starts: the launcher, which starts the client beside it.
program_cmd() {
    PROGRAM=("$(vel_bin TavroUpdate launcher)")
    CLIENT="$(dirname "${PROGRAM[0]}")/SabelPrj"
}

usage() {
    cat <<EOF
usage: ${0##*/} [--reset]
Builds what changed of the client, the launcher and the data server (the first build takes
about ${FIRST_BUILD_MINUTES} minutes on 8 cores), starts the private MariaDB and the data server on
127.0.0.1:${PORT} with the demo data and a private CUPS whose default printer ${VEL_PDF_QUEUE} writes
every print as a PDF into build/var/demo/pdf, then the launcher TavroUpdate, which installs the
demo update and starts the client. The programs' own output (the tracking page's browser engine
included) goes to build/var/demo/client.log. Closing the client, Ctrl-C or closing the terminal
stops everything it started. Without DISPLAY the window is on a virtual screen (Xvfb). A second
run while one is going is refused.

  --reset     drop the demo database and load the schema and demo data afresh, undoing every
              change made in earlier runs, and record the installation's version again, so that
              the launcher installs the demo update once more. (The database is reloaded without
              --reset too when the schema or demo files changed since the last load.)
  -h, --help  show this text
EOF
}

reset=0
for arg in "$@"; do
    case "$arg" in
        --reset) reset=1 ;;
        -h | --help)
            usage
            exit 0
            ;;
        *)
            echo "usage: ${0##*/} [--reset] (--help says more)" >&2
            exit 2
            ;;
    esac
done

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-${VEL_BUILD_DIR}/var/xdg-runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
export VEL_VAR="${VEL_BUILD_DIR}/var/demo"
vel_var_init
export VEL_DATA_SERVER_URL="$SERVER_URL"

# One run at a time: a second would rebuild under the first one's programs and take over its
# database, data server and client. The lock is held by this shell for its whole life; the
# programs it starts get the descriptor closed ({run_lock}>&-), so that leftovers of a run that
# was killed do not keep the next one out.
mkdir -p "$VEL_VAR"
RUN_LOCK="${VEL_VAR}/run.lock"
exec {run_lock}<>"$RUN_LOCK"
if ! flock -n "$run_lock"; then
    other="$(tr -dc '0-9' <"$RUN_LOCK")"
    vel_die "another demo run is going${other:+ (pid ${other})}; close its client or stop it with Ctrl-C first"
fi
printf '%s\n' "$$" >"$RUN_LOCK"

bash scripts/install-deps.sh --quiet --demo
# The demo's own update signer: the launcher is built with its public key; the private key stays
# under build/var/demo.
UPDATE_KEY_DIR="${VEL_VAR}/update-key"
update_public_key="$(vel_update_key "$UPDATE_KEY_DIR")"
first_build=0
for target in "${TARGETS[@]}"; do
    [[ -x "${VEL_BUILD_DIR}/bin/${target}" ]] || first_build=1
done
if ((first_build)); then
    vel_say "first build of ${TARGETS[*]}: about ${FIRST_BUILD_MINUTES} minutes on 8 cores (this machine has $(nproc)); later runs rebuild only what changed"
fi
build_targets=()
for target in "${TARGETS[@]}"; do
    build_targets+=(--target "$target")
done
vel_build --quiet "${build_targets[@]}" "-DVEL_UPDATE_PUBLIC_KEY=${update_public_key}"

DS_BIN="$(vel_bin dataserver dataserver)"
program_cmd
[[ -x "${PROGRAM[0]}" ]] || vel_die "program not built: ${PROGRAM[0]}"

started_db=0
started_ds=0
started_printer=0
xvfb_pid=""
prog_pid=""

# shellcheck disable=SC2317  # called by the trap
cleanup() {
    local rc=$?
    # A second Ctrl-C, or the terminal closing, must not cut the stopping short.
    trap - EXIT TERM
    trap '' INT HUP
    set +e
    if [[ -n "$prog_pid" ]] && kill -0 "$prog_pid" 2>/dev/null; then
        kill -TERM "$prog_pid" 2>/dev/null
        wait "$prog_pid" 2>/dev/null
    fi
    # The client runs detached from the launcher: the demo's own copy is ended by its path.
    local pid i
    for pid in $(vel_exe_pids "$CLIENT"); do
        kill -TERM "$pid" 2>/dev/null
    done
    for ((i = 0; i < 100; i++)); do
        [[ -z "$(vel_exe_pids "$CLIENT")" ]] && break
        sleep 0.1
    done
    for pid in $(vel_exe_pids "$CLIENT"); do
        kill -KILL "$pid" 2>/dev/null
    done
    ((started_ds)) && vel_stop_dataserver "$DS_BIN"
    ((started_db)) && bash scripts/db.sh stop
    ((started_printer)) && bash scripts/printer.sh stop
    if [[ -n "$xvfb_pid" ]]; then
        kill -TERM "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# Closing the terminal stops the demo too, instead of leaving it running unseen.
trap 'exit 129' HUP

# The database is left running if it was running before.
if ! bash scripts/db.sh status >/dev/null; then
    started_db=1
    bash scripts/db.sh start {run_lock}>&-
fi
# Reloaded on --reset and whenever the schema or demo files changed since the last load.
schema_sum="$(cat db/*.sql db/demo/*.sql | sha1sum | cut -c1-40)"
if ((reset)) || [[ "$(cat "${VEL_VAR}/schema.sha1" 2>/dev/null)" != "$schema_sum" ]]; then
    bash scripts/load-db.sh
    printf '%s\n' "$schema_sum" >"${VEL_VAR}/schema.sha1"
else
    bash scripts/load-db.sh --if-missing
fi

mkdir -p "${VEL_VAR}/update" "${VEL_VAR}/upload"
vel_demo_update "${VEL_VAR}/update" "${UPDATE_KEY_DIR}/private.pem"
vel_write_dataserver_conf "$PORT" "${VEL_VAR}/update" "${VEL_VAR}/upload" >/dev/null
started_ds=1
vel_start_dataserver "$DS_BIN" "$PORT" {run_lock}>&-
vel_say "data server on 127.0.0.1:${PORT} (log ${VEL_VAR}/dataserver.log)"

# The demo's printer: every print becomes a PDF file in the run's folder. Left running if it was
# running before, as the database.
if ((EUID != 0)); then
    vel_say "no PDF printer: the private CUPS runs cups-pdf as root; run as root to print"
else
    if ! bash scripts/printer.sh status >/dev/null; then
        started_printer=1
        bash scripts/printer.sh start {run_lock}>&-
    fi
    CUPS_SERVER="$(bash scripts/printer.sh socket)"
    export CUPS_SERVER
    vel_say "printer ${VEL_PDF_QUEUE} (the default) writes every print as a PDF into $(bash scripts/printer.sh pdf-dir)"
fi

if [[ -z "${DISPLAY:-}" ]]; then
    for ((n = 99; n < 200; n++)); do
        [[ -e "/tmp/.X${n}-lock" || -e "/tmp/.X11-unix/X${n}" ]] && continue
        # In a session of its own: Ctrl-C in the terminal would end it before the client, which
        # then dies complaining of a lost X connection.
        setsid Xvfb ":${n}" -screen 0 1600x1000x24 -nolisten tcp </dev/null >"${VEL_VAR}/xvfb.log" 2>&1 {run_lock}>&- &
        xvfb_pid=$!
        for ((i = 0; i < 50; i++)); do
            [[ -S "/tmp/.X11-unix/X${n}" ]] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$xvfb_pid" 2>/dev/null && [[ -S "/tmp/.X11-unix/X${n}" ]]; then
            export DISPLAY=":${n}"
            break
        fi
        # Lost a race for this display number: try the next.
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    [[ -n "$xvfb_pid" ]] || vel_die "could not start Xvfb (see ${VEL_VAR}/xvfb.log)"
    vel_say "no DISPLAY: the window is on the virtual screen ${DISPLAY} (Xvfb)"
fi

# What the installation writes for a user: the data server, the home folder, the installed
# version and the update flag. The demo keeps its settings apart from the user's own. The
# version is the installation's only until the launcher records the update (again after
# --reset, so that the update shows once more).
export XDG_CONFIG_HOME="${VEL_VAR}/config"
mkdir -p "${VEL_VAR}/home"
vel_set_user_setting info curServer 127.0.0.1
vel_set_user_setting info HomeDir "${VEL_VAR}/home"
if ((reset)) || ! vel_has_user_setting info version; then
    vel_set_user_setting info version "$(vel_mariadb -N -e "select LSTVER from S100 where FIXKEY = '1'" velmorant)"
fi
vel_set_user_setting info updateprg C
# The head office's notices, which every customer and branch sees on the board.
vel_set_user_setting documents HeadOfficeNoticeAuthor 22300001
# The address a new customer starts with: the company's own warehouse.
vel_set_user_setting NewCustomerAddress PostalCode 07282
vel_set_user_setting NewCustomerAddress Street "서울 영등포구 선유로 70"
vel_set_user_setting NewCustomerAddress Detail "우리벤처타운 1층 물류센터"
vel_set_user_setting NewCustomerAddress City Seoul
# Printing works from the start: the waybill labels go to the PDF printer until the user chooses
# otherwise in 프린터설정.
if [[ -n "${CUPS_SERVER:-}" ]] && ! vel_has_user_setting info dajunprn &&
    ! vel_has_user_setting info prngbn; then
    vel_set_user_setting info dajunprn "04:LR5370:${VEL_PDF_QUEUE},06:LR5375:${VEL_PDF_QUEUE}"
    vel_set_user_setting info chlrukgbn 2
fi
# The firms and addresses the cargo manifests and the list declaration print: demo values.
vel_set_user_setting documents ManifestShipperNameJP "KALVO LOGISTICS CO., LTD. (JAPAN DESK)"
vel_set_user_setting documents ManifestShipperName "KALVO LOGISTICS CO., LTD."
vel_set_user_setting documents ManifestShipperAddress "247 GONGHANG-DAERO, GANGSEO-GU, SEOUL, KOREA TEL 82-2-2660-1234"
vel_set_user_setting documents ManifestConsigneeNameJP "HANEDA CARGO AGENT CO., LTD."
vel_set_user_setting documents ManifestConsigneeAddressJP "3-2-1 HANEDA AIRPORT, OTA-KU, TOKYO, JAPAN"
vel_set_user_setting documents ManifestConsigneeNameMY "KL AIR FREIGHT SDN BHD"
vel_set_user_setting documents ManifestConsigneeAddressMY "KLIA CARGO CENTRE, SEPANG, MALAYSIA TEL 60-3-8787-1234 ATTN MR TAN"
vel_set_user_setting documents ManifestConsigneeNameSG "CHANGI CARGO AGENCY PTE LTD"
vel_set_user_setting documents ManifestConsigneeAddressSG "9 AIRLINE ROAD, CHANGI AIRFREIGHT CENTRE, SINGAPORE TEL 65-6545-1234"
vel_set_user_setting documents ManifestConsigneeNameUS "JFK CUSTOMS BROKERS INC"
vel_set_user_setting documents ManifestConsigneeAddressUS "BLDG 75 NORTH BOUNDARY ROAD, JAMAICA, NY 11430 TEL 1-718-555-0123"
vel_set_user_setting documents ManifestMasterAwbMY "13112345675"
vel_set_user_setting documents ListDeclShipperName "KALVO LOGISTICS CO., LTD."
vel_set_user_setting documents ListDeclShipperAddress "247 GONGHANG-DAERO, GANGSEO-GU, SEOUL"
vel_say "demo logins: admin, cust01, branch3, branch4, terminal, pickup, staff (password demo1234); legacy (password legacy1)"

# The browser engine of the tracking screen refuses to start as root inside its sandbox.
if ((EUID == 0)); then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# The programs' output, the browser engine's graphics and page console lines among it, goes to
# the run's log rather than the terminal; the client inherits it from the launcher.
CLIENT_LOG="${VEL_VAR}/client.log"
printf '\n==== %s: %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "${PROGRAM[*]}" >>"$CLIENT_LOG"
vel_say "starting ${PROGRAM[*]} (output in ${CLIENT_LOG})"
# In the background and waited for, so that INT/TERM reach the trap at once.
"${PROGRAM[@]}" {run_lock}>&- </dev/null >>"$CLIENT_LOG" 2>&1 &
prog_pid=$!
set +e
wait "$prog_pid"
rc=$?
set -e
prog_pid=""
vel_say "launcher ended (exit ${rc})"
if ((rc != 0)); then
    printf -- '--- %s (tail)\n' "$CLIENT_LOG" >&2
    tail -n 20 "$CLIENT_LOG" >&2 || true
fi
# The launcher ends once it has started the client; the demo lasts as long as the client.
client_pids="$(vel_exe_pids "$CLIENT")"
if [[ -n "$client_pids" ]]; then
    vel_say "client running (pid ${client_pids//$'\n'/ }); closing it ends the demo"
    while [[ -n "$(vel_exe_pids "$CLIENT")" ]]; do
        sleep 1 &
        wait $! || true
    done
    vel_say "client ended"
fi
exit "$rc"
