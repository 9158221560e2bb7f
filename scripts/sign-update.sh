#!/usr/bin/env bash
# Signs an update folder for publishing. Beside each file it writes "<file>.sig": the Ed25519
# signature of the text the launcher checks,
#   "Velmorant-update-v1\n" + PROGID + "\n" + hex SHA-256 of the content + "\n",
# where PROGID is the file's path inside the folder (as S100 names it). A file served under
# another PROGID, or another file under this one, fails the launcher's check.
# Usage: sign-update.sh PRIVATE_KEY UPDATE_DIR [PROGID ...]
#   PRIVATE_KEY  the publisher's Ed25519 key in PEM form (openssl genpkey -algorithm ed25519);
#                keep it out of the repository and off the data server.
#   PROGID ...   the files to sign; without any, every file of the folder but the signatures.
# The launcher must be built with the matching public key (-DVEL_UPDATE_PUBLIC_KEY=<hex>);
# scripts/lib.sh's vel_update_key prints it.
set -euo pipefail

usage() {
    echo "usage: ${0##*/} PRIVATE_KEY UPDATE_DIR [PROGID ...]" >&2
    exit 2
}
(($# >= 2)) || usage
key="$1"
dir="$2"
shift 2
[[ -r "$key" ]] || { echo "${0##*/}: cannot read the key ${key}" >&2; exit 1; }
[[ -d "$dir" ]] || { echo "${0##*/}: no folder ${dir}" >&2; exit 1; }
if ! openssl pkey -in "$key" -noout -text 2>/dev/null | head -n 1 | grep -qi 'ED25519'; then
    echo "${0##*/}: ${key} is not an Ed25519 private key" >&2
    exit 1
fi

progids=()
if (($# > 0)); then
    progids=("$@")
else
    while IFS= read -r -d '' f; do
        progids+=("${f#./}")
    done < <(cd "$dir" && find . -type f ! -name '*.sig' -print0 | sort -z)
fi

msg="$(mktemp)"
trap 'rm -f "$msg"' EXIT
for progid in "${progids[@]}"; do
    case "$progid" in
        /* | *$'\n'* | *\\* | ../* | */../* | */.. | ..)
            echo "${0##*/}: not a plain relative path: ${progid}" >&2
            exit 1
            ;;
    esac
    file="${dir}/${progid}"
    [[ -f "$file" && ! -L "$file" ]] || { echo "${0##*/}: no file ${file}" >&2; exit 1; }
    hash="$(sha256sum <"$file" | cut -c1-64)"
    printf 'Velmorant-update-v1\n%s\n%s\n' "$progid" "$hash" >"$msg"
    openssl pkeyutl -sign -inkey "$key" -rawin -in "$msg" -out "${file}.sig.tmp"
    mv -f "${file}.sig.tmp" "${file}.sig"
    echo "signed ${progid}"
done
