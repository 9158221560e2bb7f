#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and a demo run need, only those missing.
# Usage: install-deps.sh [--quiet]    --quiet says nothing when nothing is missing
set -euo pipefail

quiet=0
case "${1:-}" in
    --quiet) quiet=1 ;;
    "") ;;
    *)
        echo "usage: ${0##*/} [--quiet]" >&2
        exit 2
        ;;
esac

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
