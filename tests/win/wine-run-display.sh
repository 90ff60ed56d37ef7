#!/usr/bin/env bash
# scripts/wine-run gives the Windows program the user's display unless told another or none, and
# says how to choose when called wrongly. The display a program gets is the DISPLAY that Wine
# passes into its environment (cmd's %DISPLAY%); no X server is needed for cmd.
#   wine-run-display.sh WINE_RUN PREFIX
set -uo pipefail
wine_run=$1 prefix=$2
failed=0

# display_seen DISPLAY_OF_CALLER WINE_RUN_OPTIONS...: what cmd sees as %DISPLAY%, in brackets.
display_seen() {
  local caller=$1
  shift
  env DISPLAY="$caller" "$wine_run" "$@" "$prefix" cmd /c 'echo [%DISPLAY%]' 2>/dev/null | tr -d '\r'
}

# Made first without a display: Wine takes a prefix's display driver from its first program.
display_seen "" --no-display >/dev/null
while IFS='|' read -r caller options expected; do
  # shellcheck disable=SC2086 # the options are words
  seen=$(display_seen "$caller" $options)
  if [ "$seen" = "$expected" ]; then
    echo "ok: DISPLAY=$caller wine-run $options: $seen"
  else
    echo "FAILED: DISPLAY=$caller wine-run $options: $seen, expected $expected"
    failed=1
  fi
done <<'CASES'
:77||[:77]
:77|--display :5|[:5]
|--display :5|[:5]
:77|--no-display|[]
CASES

for args in "" "--display" "$prefix" "--bogus $prefix cmd"; do
  # shellcheck disable=SC2086
  err=$("$wine_run" $args 2>&1 >/dev/null)
  status=$?
  if [ $status -eq 2 ] && [[ $err == "usage: scripts/wine-run [--display DISPLAY | --no-display] PREFIX PROGRAM"* ]]; then
    echo "ok: wine-run $args: usage"
  else
    echo "FAILED: wine-run $args: status $status, $err"
    failed=1
  fi
done
exit $failed
