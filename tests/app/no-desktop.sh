#!/usr/bin/env bash
# Without a desktop session the program, and scripts/run before it installs or builds anything,
# stop with one line that says so and points to the command-line calculator, and exit status 1,
# instead of an abort from the toolkit.
#   no-desktop.sh PROGRAM SCRIPTS_RUN
set -euo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT

expect_one_clear_line() { # command...
  local status=0
  env -i PATH=/usr/bin:/bin HOME=/nonexistent "$@" >/dev/null 2>"$err" || status=$?
  [ "$status" -eq 1 ] || { echo "$1: exit status $status, expected 1"; cat "$err"; exit 1; }
  [ "$(wc -l <"$err")" -eq 1 ] || { echo "$1: expected one line on stderr:"; cat "$err"; exit 1; }
  grep -q 'needs a desktop session' "$err" && grep -q 'korvanta-calc 15 MB 3000' "$err" ||
    { echo "$1: the line does not explain:"; cat "$err"; exit 1; }
  echo "ok: $1: $(cat "$err")"
}

expect_one_clear_line "$1"
expect_one_clear_line "$2"
