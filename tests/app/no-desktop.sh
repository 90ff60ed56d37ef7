#!/usr/bin/env bash
# Without a desktop session the program, and scripts/run, stop with one line that says so and
# points to the command-line calculator, and exit status 1, instead of an abort from the toolkit.
# scripts/run names the calculator of its own tree, and that command runs as shown.
#   no-desktop.sh PROGRAM SCRIPTS_RUN KORVANTA_CALC
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
err=$scratch/stderr

expect_one_clear_line() { # NAME command...
  local name=$1 status=0
  shift
  env -i PATH=/usr/bin:/bin HOME=/nonexistent "$@" >/dev/null 2>"$err" || status=$?
  [ "$status" -eq 1 ] || { echo "$name: exit status $status, expected 1"; cat "$err"; exit 1; }
  [ "$(wc -l <"$err")" -eq 1 ] || { echo "$name: expected one line on stderr:"; cat "$err"; exit 1; }
  grep -q 'needs a desktop session' "$err" && grep -q 'korvanta-calc 15 MB 3000' "$err" ||
    { echo "$name: the line does not explain:"; cat "$err"; exit 1; }
  echo "ok: $name: $(cat "$err")"
}

expect_one_clear_line "$1" "$1"
# scripts/run of a tree whose korvanta-calc is built: nothing is installed or built.
mkdir -p "$scratch/root/native/cli"
ln -s "$3" "$scratch/root/native/cli/korvanta-calc"
expect_one_clear_line "$2" KORVANTA_BUILD_ROOT="$scratch/root" "$2"
command=$(grep -o "[^ ]*korvanta-calc 15 MB 3000" "$err")
[[ $command == "$scratch/root/native/cli/korvanta-calc "* ]] || { echo "$2 names $command, not this tree's"; exit 1; }
$command | grep -qx 'rar_volume_size=15744000' || { echo "'$command' does not answer"; exit 1; }
echo "ok: $command answers"
