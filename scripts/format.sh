#!/usr/bin/env bash
# Keeps the tracked C++ sources (.h, .cpp) in the shape .clang-format gives them.
# Usage: format.sh check|apply
#   check  names every file clang-format would change and fails when there is one
#   apply  formats those files in place
set -euo pipefail
# shellcheck source=lib.sh source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$VEL_ROOT"

command -v clang-format >/dev/null || vel_die "clang-format not found (scripts/install-deps.sh installs it)"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || vel_die "not a git checkout: the tracked files are what is checked"
mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
((${#files[@]} > 0)) || vel_die "no tracked .h or .cpp files"

cmd_check() {
    local out rc=0
    # One diagnostic per file is enough to name it.
    out="$(clang-format --dry-run --Werror --ferror-limit=1 -- "${files[@]}" 2>&1)" || rc=$?
    ((rc == 0)) && return 0
    local -a bad
    mapfile -t bad < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: (error|warning): .*/\1/p' <<<"$out" | sort -u)
    if ((${#bad[@]} == 0)); then
        # Not a formatting difference: a bad .clang-format or a file it could not read.
        printf '%s\n' "$out" >&2
        vel_die "clang-format failed (exit ${rc})"
    fi
    {
        printf '%s: %d of %d files differ from clang-format:\n' "${0##*/}" "${#bad[@]}" "${#files[@]}"
        printf '  %s\n' "${bad[@]}"
        printf '%s: bash scripts/format.sh apply formats them\n' "${0##*/}"
    } >&2
    exit 1
}

cmd_apply() {
    clang-format -i -- "${files[@]}"
}

case "${1:-}" in
    check) cmd_check ;;
    apply) cmd_apply ;;
    *)
        echo "usage: ${0##*/} check|apply" >&2
        exit 2
        ;;
esac
