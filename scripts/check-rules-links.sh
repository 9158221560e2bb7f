#!/usr/bin/env bash
# Checks that the rules libraries stay free of widgets.
# Usage: check-rules-links.sh CLOSURES PROGRAM...
#   CLOSURES: one line per rules library, "name: everything it links" (written by CMake).
#   PROGRAM:  test programs that link rules libraries alone; none may load Qt Widgets or Gui.
set -euo pipefail

closures="$1"
shift
forbidden='^(Qt6::(Widgets|Gui|PrintSupport|WebEngineWidgets|OpenGL)|vel_(shell|framework|widgets|report)|vel_(intake|waybill|tracking|terminal|customs|masters))$'
status=0
count=0

while IFS= read -r line; do
    [[ -n "$line" ]] || continue
    lib="${line%%:*}"
    count=$((count + 1))
    for dep in ${line#*:}; do
        if [[ "$dep" =~ $forbidden ]]; then
            printf '%s links %s\n' "$lib" "$dep" >&2
            status=1
        fi
    done
done <"$closures"
((count > 0)) || { echo "no rules library listed in $closures" >&2; exit 1; }

for program in "$@"; do
    if ! libs="$(ldd "$program")"; then
        printf 'cannot read the libraries of %s\n' "$program" >&2
        status=1
        continue
    fi
    if bad="$(awk '{print $1}' <<<"$libs" | grep -E '^libQt6(Widgets|Gui|PrintSupport|WebEngine[A-Za-z]*)\.so')"; then
        printf '%s loads %s\n' "${program##*/}" "$(tr '\n' ' ' <<<"$bad")" >&2
        status=1
    fi
done

((status == 0)) && printf 'rules libraries: %d, rules test programs: %d, none with widgets\n' \
    "$count" "$#"
exit "$status"
