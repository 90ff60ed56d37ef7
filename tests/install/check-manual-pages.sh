#!/usr/bin/env bash
# Each manual page renders with man-db and groff without a warning (as lintian renders it), and
# is the English page of its program: its name and version in the header, the sections a reader
# looks for, and the options that every program of ours has.
#   check-manual-pages.sh PAGE...    (PAGE is <program>.1, made from <program> --help)
set -euo pipefail
fail() { echo "check-manual-pages: $*" >&2; exit 1; }
err=$(mktemp)
trap 'rm -f "$err"' EXIT

for page in "$@"; do
  program=$(basename "$page" .1)
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$err"
  [ ! -s "$err" ] || { cat "$err" >&2; fail "$page renders with warnings"; }
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" | col -bx)
  header="${program^^}(1)"
  [[ $(head -n1 <<<"$text") == "$header "* ]] || fail "$page: the first line is not the header $header"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "SEE ALSO" COPYRIGHT; do
    grep -qx "$section" <<<"$text" || fail "$page: no section $section"
  done
  for option in --help --version; do
    grep -qE "^ +(-[a-z], )?$option\b" <<<"$text" || fail "$page: the option $option is not listed"
  done
  version=$(sed -n 's/^\.TH [^ ]* "1" "[^"]*" "\([^"]*\)".*/\1/p' "$page")
  [[ $version == "$program "[0-9]* ]] || fail "$page: the header names '$version', not $program and its version"
  echo "check-manual-pages: $page ($version) renders without warnings"
done
