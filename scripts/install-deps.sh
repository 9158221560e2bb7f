#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and a demo run need, only those missing.
# Usage: install-deps.sh [--quiet] [--demo]
#   --quiet  say nothing when nothing is missing
#   --demo   also what only the demo run needs (its PDF printer)
set -euo pipefail

usage() {
    echo "usage: ${0##*/} [--quiet] [--demo]" >&2
    exit 2
}

quiet=0
demo=0
for arg in "$@"; do
    case "$arg" in
        --quiet) quiet=1 ;;
        --demo) demo=1 ;;
        *) usage ;;
    esac
done

PACKAGES=(
    # build tools a fresh system may lack
    cmake g++ make pkg-config libgtest-dev ca-certificates openssl git clang-format
    # libraries and tools
    qt6-base-dev qt6-serialport-dev qt6-qpa-plugins fonts-nanum qt6-webengine-dev
    # Qt's own dialogs in Korean (qtbase_ko)
    qt6-translations-l10n
    libzint-dev libxlsxwriter-dev libzip-dev libpugixml-dev
    libmariadb-dev mariadb-server-core mariadb-client-core
    libcpp-httplib-dev libboost-dev nlohmann-json3-dev libssl-dev
    xvfb xauth poppler-utils zbar-tools socat ccache
)
# The demo's PDF printer: a private CUPS with cups-pdf, the filters that turn a PDF job into
# the PostScript cups-pdf takes, and Qt's CUPS plugin that lists its printers to the client.
DEMO_PACKAGES=(
    cups-daemon cups-client cups-filters-core-drivers printer-driver-cups-pdf ghostscript
    libqt6printsupport6 util-linux
)
((demo)) && PACKAGES+=("${DEMO_PACKAGES[@]}")

missing=()
for pkg in "${PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null || true)"
    [[ "$status" == ii* ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
    ((quiet)) ||
        echo "install-deps: nothing is missing (${#PACKAGES[@]} packages installed)"
    exit 0
fi

echo "install-deps: missing: ${missing[*]}"
if ((EUID != 0)); then
    echo "install-deps: run as root to install them, for example:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

# A fresh machine often runs its own updates first: while another process holds the package
# manager's locks we wait, saying so, up to LOCK_WAIT seconds in all before giving up.
LOCK_WAIT=300
LOCKS=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)
deadline=$((SECONDS + LOCK_WAIT))

lock_held() {
    local held lock
    held="$(lslocks --noheadings --output PATH 2>/dev/null)" || return 1
    for lock in "${LOCKS[@]}"; do
        grep -qxF "$lock" <<<"$held" && return 0
    done
    return 1
}

wait_for_lock() {
    lock_held || return 0
    echo "install-deps: the package manager is busy (another process, often the system's own" \
        "updates, holds its lock); waiting for it, at most $((LOCK_WAIT / 60)) minutes in all"
    while lock_held; do
        if ((SECONDS >= deadline)); then
            echo "install-deps: the package manager's lock is still held; giving up." \
                "Run this again once the other package manager has finished." >&2
            exit 1
        fi
        sleep 5
    done
    echo "install-deps: the lock is free, going on"
}

export DEBIAN_FRONTEND=noninteractive
wait_for_lock
# apt-get update does not wait for the lock of the package lists: taken meanwhile, it fails at
# once, and is tried again once the lock is free.
until apt-get update; do
    lock_held || exit 1
    wait_for_lock
done
wait_for_lock
# apt-get waits for dpkg's lock by itself, within what is left of the wait.
apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout="$((deadline > SECONDS ? deadline - SECONDS : 1))" \
    "${missing[@]}" </dev/null
echo "install-deps: installed ${#missing[@]} packages"
