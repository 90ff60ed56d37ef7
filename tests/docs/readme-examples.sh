#!/usr/bin/env bash
# Runs every korvanta-calc example that a Markdown file shows and compares what it prints with
# what the file says it prints. An example is an indented block whose first line is
# "$ korvanta-calc ..."; the lines after it, up to the next "$ " line or a blank line, are its
# output (standard output and standard error as a terminal shows them); a line "..." stands for
# lines left out. Examples run in English, as a reader in an English locale sees them.
#   readme-examples.sh KORVANTA_CALC FILE...
set -uo pipefail
calc=$1
shift
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# korvanta-calc in English; the shell in C, since no English locale need be installed.
printf '#!/bin/sh\nLANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 exec "%s" "$@"\n' \
  "$(realpath "$calc")" >"$bin/korvanta-calc"
chmod +x "$bin/korvanta-calc"
export PATH="$bin:$PATH" LANGUAGE= LC_ALL=C LANG=C

# Whether the lines of $2 are those of $1, where a line "..." in $1 stands for any number of
# lines (an abridged example).
matches() {
  local -a want have
  mapfile -t want <<<"$1"
  mapfile -t have <<<"$2"
  local w=0 h=0 gap=0
  while [ "$w" -lt "${#want[@]}" ]; do
    if [ "${want[w]}" = "..." ]; then
      gap=1 w=$((w + 1))
      continue
    fi
    # The run of lines up to the next "..." must stand together; after a gap, anywhere further.
    local end=$w
    while [ "$end" -lt "${#want[@]}" ] && [ "${want[end]}" != "..." ]; do end=$((end + 1)); done
    local found=-1 at=$h
    while [ "$at" -le "$((${#have[@]} - (end - w)))" ]; do
      local k=0
      while [ "$((w + k))" -lt "$end" ] && [ "${have[at + k]}" = "${want[w + k]}" ]; do k=$((k + 1)); done
      if [ "$((w + k))" -eq "$end" ]; then found=$at; break; fi
      [ "$gap" -eq 1 ] || break
      at=$((at + 1))
    done
    [ "$found" -ge 0 ] || return 1
    h=$((found + end - w)) w=$end gap=0
  done
  [ "$gap" -eq 1 ] || [ "$h" -eq "${#have[@]}" ]
}

examples=0 failures=0
check() { # file line command expected
  local actual
  actual=$(cd "$bin" && bash -c "$3" 2>&1)
  examples=$((examples + 1))
  if ! matches "$4" "$actual"; then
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
