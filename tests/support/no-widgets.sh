#!/usr/bin/env bash
# Fails when one of the programs given loads Qt Widgets or Qt Gui: the rules' test programs
# run without them, so a rules library that came to link the screens' libraries shows here.
set -euo pipefail
status=0
for program in "$@"; do
  if ! libraries=$(ldd "$program"); then
    echo "cannot read the libraries of $program" >&2
    status=1
  elif grep -E 'libQt6(Widgets|Gui)' <<<"$libraries" >&2; then
    echo "$program loads Qt Widgets or Gui" >&2
    status=1
  fi
done
exit "$status"
