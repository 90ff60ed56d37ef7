#!/usr/bin/env bash
# korvanta --help and --version answer on the terminal where there is no desktop at all, the help
# in the user's language; and a platform chosen with Qt's -platform option is taken, also
# without a desktop, instead of the line that refuses to start.
#   help-and-version.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "help-and-version: $*" >&2; exit 1; }

# No display, no Wayland, no platform: only what the case sets.
run() { env -i PATH=/usr/bin:/bin HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" "$@"; }

#      locale variables         arguments                        first line of stdout
cases=(
  "LANG=en_GB.UTF-8          | --help                          | Usage: korvanta [OPTION]..."
  "LC_ALL=C LANGUAGE=en      | -h                              | Gebruik: korvanta [OPTIE]..."
  "LANG=nl_NL.UTF-8          | -platform offscreen --help      | Gebruik: korvanta [OPTIE]..."
  "LANG=en_US.UTF-8          | --version                       | korvanta $version"
  "LANG=nl_NL.UTF-8          | -v                              | korvanta $version"
  "LANG=en_US.UTF-8          | --help --version                | korvanta $version"
  "LANG=en_US.UTF-8          | -qwindowtitle x -display :9 -v  | korvanta $version"
)
for c in "${cases[@]}"; do
  IFS='|' read -r variables arguments expected <<<"$c"
  read -ra variables <<<"$variables"
  read -ra arguments <<<"$arguments"
  expected=$(sed 's/^ *//; s/ *$//' <<<"$expected")
  status=0
  run "${variables[@]}" "$program" "${arguments[@]}" >"$scratch/out" 2>"$scratch/err" || status=$?
  what="${variables[*]} korvanta ${arguments[*]}"
  [ "$status" -eq 0 ] || fail "$what: exit status $status: $(cat "$scratch/err")"
  [ ! -s "$scratch/err" ] || fail "$what: wrote to stderr: $(cat "$scratch/err")"
  [ "$(head -n1 "$scratch/out")" = "$expected" ] || fail "$what: printed '$(head -n1 "$scratch/out")', not '$expected'"
  echo "ok: $what: $expected"
done

# An answer that cannot be written is an error, said on stderr in the user's language.
for arguments in --help --version; do
  status=0
  run LANG=en_GB.UTF-8 "$program" "$arguments" >/dev/full 2>"$scratch/err" || status=$?
  [ "$status" -eq 2 ] || fail "korvanta $arguments >/dev/full: exit status $status, not 2"
  grep -qx 'korvanta: the answer could not be written: no space left on the device' "$scratch/err" ||
    fail "korvanta $arguments >/dev/full: said '$(cat "$scratch/err")'"
  echo "ok: korvanta $arguments >/dev/full: exit status 2 and the reason"
done

# The help lists the options it names in its usage line; the Dutch one too.
for lang in en_GB.UTF-8 nl_NL.UTF-8; do
  run LANG=$lang "$program" --help >"$scratch/out"
  for option in "-h, --help" "-v, --version" "-platform"; do
    grep -q "^  $option " "$scratch/out" || fail "LANG=$lang: the help does not list $option"
  done
done

# Without a desktop the window opens on the platform the option names: the program is still
# running (its window open offscreen) when the timeout ends it.
status=0
run LANG=en_GB.UTF-8 timeout 3 "$program" -platform offscreen >/dev/null 2>"$scratch/err" || status=$?
grep -q 'needs a desktop session' "$scratch/err" && fail "-platform offscreen was refused: $(cat "$scratch/err")"
[ "$status" -eq 124 ] || fail "-platform offscreen: exit status $status before the timeout: $(cat "$scratch/err")"
echo "ok: korvanta -platform offscreen without a desktop runs until ended"
