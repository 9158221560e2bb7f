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

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
echo "install-deps: installed ${#missing[@]} packages"
