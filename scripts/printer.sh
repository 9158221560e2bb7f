#!/usr/bin/env bash
# Private CUPS instance under $VEL_VAR (default <repo>/build/var/demo) with one queue, the PDF
# printer of the demo: Debian's cups-pdf writing every job as a PDF file into $VEL_VAR/pdf.
# Its configuration, socket, spool, cache and logs are all under $VEL_VAR/cups; a system CUPS
# and the files in /etc/cups are left alone. Programs reach it with CUPS_SERVER set to the
# socket (printer.sh socket).
# Usage: printer.sh start|stop|status|socket|queue|pdf-dir
#   status exits 0 when running, 3 when stopped.
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
vel_var_init

CUPS="${VEL_VAR}/cups"
ETC="${CUPS}/etc"
BIN="${CUPS}/bin"
PDF_CONF="${CUPS}/cups-pdf"
LOG="${CUPS}/log"
PIDFILE="${CUPS}/cupsd.pid"
PDF_DIR="${VEL_VAR}/pdf"
SOCK="$(vel_cups_socket)"
QUEUE="$VEL_PDF_QUEUE"
SYSTEM_BIN=/usr/lib/cups
CUPS_PDF="${SYSTEM_BIN}/backend/cups-pdf"

is_running() {
    vel_pid_of "$PIDFILE" cupsd >/dev/null
}

answers() {
    [[ "$(lpstat -h "$SOCK" -r 2>/dev/null)" == *"is running"* ]]
}

# cupsd runs its helpers from ServerBin: the system's, but for the cups-pdf backend, whose
# settings file is fixed at /etc/cups/cups-pdf.conf. The wrapper lays this run's settings over
# /etc/cups in a mount namespace of the backend's own, so that the system's file is never
# changed. Where namespaces are not allowed, cups-pdf keeps the system's settings (PDFs go to
# the user's ~/PDF).
write_server_bin() {
    rm -rf "$BIN"
    mkdir -p "${BIN}/backend"
    local dir
    for dir in filter daemon notifier monitor cgi-bin driver; do
        if [[ -e "${SYSTEM_BIN}/${dir}" ]]; then
            ln -s "${SYSTEM_BIN}/${dir}" "${BIN}/${dir}"
        fi
    done
    cat >"${BIN}/backend/cups-pdf" <<EOF
#!/bin/bash
# Written by scripts/printer.sh: cups-pdf with the settings of ${PDF_CONF}.
if [[ \$# -gt 0 && -d /etc/cups ]] && unshare --mount --propagation private true 2>/dev/null; then
    exec unshare --mount --propagation private /bin/bash -c \\
        'mount --bind "\$0" /etc/cups && exec -a "\${DEVICE_URI:-cups-pdf:/}" "\$1" "\${@:2}"' \\
        "${PDF_CONF}" "${CUPS_PDF}" "\$@"
fi
exec -a "\${DEVICE_URI:-cups-pdf:/}" "${CUPS_PDF}" "\$@"
EOF
    # Mode 0700: cupsd runs such a backend as root, which cups-pdf needs to write the files as
    # the job's user.
    chmod 0700 "${BIN}/backend/cups-pdf"
}

write_config() {
    mkdir -p "$ETC" "${ETC}/ppd" "${CUPS}/spool/tmp" "${CUPS}/cache" "${CUPS}/state" "$LOG" \
        "$PDF_CONF" "${CUPS}/cups-pdf-spool" "$PDF_DIR"
    local sockdir="${SOCK%/*}"
    if [[ ! -d "$sockdir" ]]; then
        (umask 077 && mkdir -p "$sockdir")
    fi
    [[ -O "$sockdir" ]] || vel_die "socket folder ${sockdir} belongs to another user"
    # The queue is made afresh on every start.
    rm -f "${ETC}/printers.conf" "${ETC}/printers.conf.O" "${ETC}/ppd/"*.ppd
    cat >"${ETC}/cups-files.conf" <<EOF
# Written by scripts/printer.sh; rewritten on every start.
ServerRoot ${ETC}
ServerBin ${BIN}
RequestRoot ${CUPS}/spool
TempDir ${CUPS}/spool/tmp
CacheDir ${CUPS}/cache
StateDir ${CUPS}/state
AccessLog ${LOG}/access_log
ErrorLog ${LOG}/error_log
PageLog ${LOG}/page_log
Printcap ${CUPS}/state/printcap
SystemGroup root
FileDevice No
EOF
    cat >"${ETC}/cupsd.conf" <<EOF
# Written by scripts/printer.sh; rewritten on every start. Only the socket, no network.
Listen ${SOCK}
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel warn
MaxLogSize 1m
# A job is forgotten once it has printed: what it printed is in the PDF.
PreserveJobHistory No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"${PDF_CONF}/cups-pdf.conf" <<EOF
# Written by scripts/printer.sh for the backend of the private CUPS instance.
Out ${PDF_DIR}
AnonDirName ${PDF_DIR}
Spool ${CUPS}/cups-pdf-spool
Log ${LOG}
LogType 1
# job_<id>-<title>.pdf, the title as the program named the job.
Label 1
TitlePref 1
Grp root
UserUMask 0022
EOF
}

add_queue() {
    local ppd="${CUPS}/${QUEUE}.ppd" model
    # Without options of its own, so that the settings file alone decides.
    for model in /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd; do
        [[ -r "$model" ]] && break
    done
    [[ -r "$model" ]] || vel_die "no cups-pdf printer description in /usr/share/ppd/cups-pdf (package printer-driver-cups-pdf)"
    cp -f "$model" "$ppd"
    # "Printer drivers are deprecated" is the one line lpadmin says about a description file.
    lpadmin -h "$SOCK" -p "$QUEUE" -E -v cups-pdf:/ -P "$ppd" \
        -D "Velmorant PDF (${PDF_DIR})" 2>&1 | grep -v 'drivers are deprecated' >&2 || true
    lpstat -h "$SOCK" -p "$QUEUE" >/dev/null 2>&1 || vel_die "could not add the printer ${QUEUE}"
    lpadmin -h "$SOCK" -d "$QUEUE" >/dev/null
}

cmd_start() {
    if is_running && answers; then
        vel_say "already running (socket ${SOCK})"
        return 0
    fi
    vel_stop_pidfile "$PIDFILE" cupsd 10
    ((EUID == 0)) || vel_die "the PDF printer needs root: cupsd runs cups-pdf as root"
    [[ -x "$CUPS_PDF" ]] || vel_die "no ${CUPS_PDF} (package printer-driver-cups-pdf)"
    command -v cupsd >/dev/null || vel_die "no cupsd (package cups-daemon)"
    write_config
    write_server_bin
    rm -f "$SOCK"
    cupsd -t -c "${ETC}/cupsd.conf" -s "${ETC}/cups-files.conf" >"${LOG}/config-check" 2>&1 ||
        { cat "${LOG}/config-check" >&2; vel_die "the CUPS configuration in ${ETC} has errors"; }
    vel_spawn "$PIDFILE" "${LOG}/cupsd.out" \
        cupsd -f -c "${ETC}/cupsd.conf" -s "${ETC}/cups-files.conf"
    local i
    for ((i = 0; i < 300; i++)); do
        answers && break
        is_running || break
        sleep 0.1
    done
    if ! answers; then
        {
            printf '%s: CUPS did not come up\n' "${0##*/}"
            tail -n 30 "${LOG}/error_log" "${LOG}/cupsd.out" 2>/dev/null || true
        } >&2
        vel_stop_pidfile "$PIDFILE" cupsd 10
        exit 1
    fi
    add_queue
    vel_say "running (socket ${SOCK}, printer ${QUEUE})"
}

cmd_stop() {
    if is_running; then
        vel_stop_pidfile "$PIDFILE" cupsd 15
        vel_say "stopped"
    else
        rm -f "$PIDFILE"
    fi
    rm -f "$SOCK"
}

cmd_status() {
    if is_running && answers; then
        echo running
    else
        echo stopped
        exit 3
    fi
}

# Where the jobs land: the run's folder, or cups-pdf's own setting where the backend may not lay
# its settings over the system's.
cmd_pdf_dir() {
    if [[ -d /etc/cups ]] && unshare --mount --propagation private true 2>/dev/null; then
        printf '%s\n' "$PDF_DIR"
    else
        printf '%s\n' "${HOME}/PDF (cups-pdf's own setting in /etc/cups/cups-pdf.conf)"
    fi
}

case "${1:-}" in
    start) cmd_start ;;
    stop) cmd_stop ;;
    status) cmd_status ;;
    socket) printf '%s\n' "$SOCK" ;;
    queue) printf '%s\n' "$QUEUE" ;;
    pdf-dir) cmd_pdf_dir ;;
    *)
        echo "usage: ${0##*/} start|stop|status|socket|queue|pdf-dir" >&2
        exit 2
        ;;
esac
