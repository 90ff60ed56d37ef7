#!/usr/bin/env bash
# Builds the release twice and checks that both builds give the same bytes:
#   check-reproducible.sh [--keep] [WORK_DIR]
#   check-reproducible.sh --compare DIR DIR    only compares two release folders (a rebuild
#                                               and the published files, say)
# Each build runs scripts/release in a copy of this tree of its own (the committed files as they
# are now, and new ones not ignored), in folders of different names and depths, one after the
# other, so at different times:
#   first   the caller, in the caller's environment, umask 022, the files' own dates;
#   second  the user nobody when run as root (else the caller again), umask 077 for the copy,
#           an environment of almost nothing: another home, time zone and language, no
#           compiler launcher, and files dated when they were copied.
# Both take SOURCE_DATE_EPOCH from the tree's last commit. Where the artefacts differ it names
# each file, its first differing bytes and the section that holds them (ELF and PE), and shows
# diffoscope's report when diffoscope is there. The work folder stays when they differ (or with
# --keep); WORK_DIR must not exist yet.
set -euo pipefail
log() { printf 'reproducible: %s\n' "$*"; }

# The section of an ELF or PE file that holds a byte offset, from objdump's section table.
section_at() {
  local file=$1 offset=$2 objdump=objdump idx name size vma lma off first="" end=0
  case $(file -b "$file") in
    PE32*) objdump=x86_64-w64-mingw32-objdump ;;
    ELF*) ;;
    *) return 0 ;;
  esac
  while read -r idx name size vma lma off _; do
    # Sections without contents in the file (.bss) have offset 0.
    [[ $idx =~ ^[0-9]+$ && $off =~ ^[0-9a-f]+$ ]] && ((16#$off > 0)) || continue
    if ((offset >= 16#$off && offset < 16#$off + 16#$size)); then
      echo "in section $name"
      return 0
    fi
    if [ -z "$first" ] || ((16#$off < first)); then first=$((16#$off)); fi
    ((16#$off + 16#$size > end)) && end=$((16#$off + 16#$size))
  done < <("$objdump" -h "$file" 2>/dev/null)
  if [ -z "$first" ]; then
    return 0
  elif ((offset < first)); then
    echo "in the headers before the first section"
  elif ((offset >= end)); then
    echo "after the last section (data appended to the program)"
  else
    echo "between sections"
  fi
}

# Compares the release folders $1 and $2: 0 when their SHA256SUMS agree, else names what differs.
compare() {
  local a=$1 b=$2 f
  if cmp -s "$a/SHA256SUMS" "$b/SHA256SUMS"; then
    log "identical artefacts:"
    sed 's/^/  /' "$a/SHA256SUMS"
    return 0
  fi
  log "FAILED: the artefacts differ"
  diff -u --label first/SHA256SUMS --label second/SHA256SUMS "$a/SHA256SUMS" "$b/SHA256SUMS" || true
  for f in $(cd "$a" && ls); do
    [ "$f" = SHA256SUMS ] && continue
    if [ ! -f "$b/$f" ]; then log "$f: only the first build made it"; continue; fi
    cmp -s "$a/$f" "$b/$f" && continue
    log "$f differs: $(stat -c %s "$a/$f") bytes against $(stat -c %s "$b/$f"); first differing bytes (offset, octal first, octal second):"
    { cmp -l "$a/$f" "$b/$f" 2>/dev/null || true; } | head -n 8 | while read -r offset x y; do
      printf '  %d (0x%x): %s %s %s\n' $((offset - 1)) $((offset - 1)) "$x" "$y" "$(section_at "$a/$f" $((offset - 1)))"
    done || true
    if command -v diffoscope >/dev/null; then
      log "$f: diffoscope"
      timeout 600 diffoscope --text - --exclude-directory-metadata=no "$a/$f" "$b/$f" | head -n 150 || true
    fi
  done
  for f in $(cd "$b" && ls); do [ -f "$a/$f" ] || log "$f: only the second build made it"; done
  return 1
}

if [ "${1:-}" = "--compare" ]; then
  [ $# -eq 3 ] || { echo "usage: check-reproducible.sh --compare DIR DIR" >&2; exit 2; }
  compare "$2" "$3"
  exit
fi
keep=0
[ "${1:-}" = "--keep" ] && { keep=1; shift; }
src=$(realpath "$(dirname "$0")/../..")
work=${1:-}
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-reproducible.XXXXXX")
else
  mkdir "$work"
fi
work=$(realpath "$work")
# The second builder must reach its copy.
chmod 755 "$work"

SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
log "release builds of $(git -C "$src" log -1 --format=%h) (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH) in $work"

# The tree's files as they are now: committed ones (deleted ones left out) and new ones not ignored.
pack_tree() {
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -)
}

first=$work/first/korvanta
second=$work/elsewhere/second-builder/src
mkdir -p "$first" "$second" "$work/second-home"
pack_tree | tar -xf - -C "$first"

as_second=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$second" "$work/second-home"
  as_second=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  log "not run as root: the second build runs as $(id -un) too, with another umask and environment"
fi
# Extracted by the second builder with its umask (files 600, folders 700) and dated now.
pack_tree | "${as_second[@]}" bash -c 'umask 077 && tar -xf - -C "$1" --no-same-permissions --touch' _ "$second"

run_release() {
  local name=$1 tree=$2 started status=0
  shift 2
  started=$(date +%s)
  log "$name build in $tree"
  "$@" "$tree/scripts/release" "$tree/build/release" >"$work/$name.log" 2>&1 || status=$?
  log "$name build: $(($(date +%s) - started)) s"
  if [ $status -ne 0 ]; then
    tail -n 40 "$work/$name.log" >&2
    log "FAILED: the $name build failed (exit status $status); its log is $work/$name.log"
    exit 1
  fi
}
run_release first "$first" bash -c 'umask 022 && exec "$@"' _
sleep 1 # the second build starts at a later second than the first one ended, at the least
run_release second "$second" "${as_second[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/second-home" \
  TZ=America/St_Johns LANG=nl_NL.UTF-8 SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" bash -c 'umask 077 && exec "$@"' _

if compare "$first/build/release" "$second/build/release"; then
  [ $keep -eq 1 ] || rm -rf "$work"
  exit 0
fi
log "both builds stay in $work"
exit 1
