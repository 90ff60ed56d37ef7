#!/usr/bin/env bash
# Runs every korvanta-calc example that a Markdown file shows and compares what it prints with
# what the file says it prints. An example is an indented block whose first line is
# "$ korvanta-calc ..."; the lines after it, up to the next "$ " line or a blank line, are its
# output (standard output and standard error as a terminal shows them). Examples run in
# English, as a reader in an English locale sees them.
#   readme-examples.sh KORVANTA_CALC FILE...
set -uo pipefail
calc=$1
shift
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$(realpath "$calc")" "$bin/korvanta-calc"
export PATH="$bin:$PATH" LANGUAGE= LC_ALL=C LANG=C

examples=0 failures=0
check() { # file line command expected
  local actual
  actual=$(cd "$bin" && bash -c "$3" 2>&1)
  examples=$((examples + 1))
  if [ "$actual" != "$4" ]; then
    failures=$((failures + 1))
    echo "$1:$2: $ $3"
    diff <(printf '%s\n' "$4") <(printf '%s\n' "$actual") | sed 's/^/    /'
  fi
}

for file in "$@"; do
  command="" expected="" at=0 number=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    if [[ $line == "    \$ korvanta-calc"* ]]; then
      [ -n "$command" ] && check "$file" "$at" "$command" "$expected"
      command=${line#    \$ } expected="" at=$number
    elif [[ $line == "    \$ "* ]]; then
      # A command of another program (rar, par2) ends the example before it.
      [ -n "$command" ] && check "$file" "$at" "$command" "$expected"
      command=""
    elif [ -n "$command" ] && [[ $line == "    "* ]]; then
      expected+="${expected:+$'\n'}${line#    }"
    elif [ -n "$command" ]; then
      # A blank or unindented line ends the block.
      check "$file" "$at" "$command" "$expected"
      command=""
    fi
  done <"$file"
  [ -n "$command" ] && check "$file" "$at" "$command" "$expected"
done

echo "$examples examples, $failures differ"
[ "$examples" -gt 0 ] && [ "$failures" -eq 0 ]
