#!/usr/bin/env bash
# The metainfo as AppStream's own validator sees it, with its pedantic hints: valid, and with no
# remark beyond the known ones listed with their reasons in REMARKS (tag, then the reason).
#   check-metainfo.sh METAINFO REMARKS
set -euo pipefail
metainfo=$1 remarks=$2
fail() { echo "check-metainfo: $*" >&2; exit 1; }

report=$(appstreamcli validate --pedantic --no-net --explain "$metainfo") ||
  { echo "$report"; fail "$metainfo is not valid"; }
echo "$report"
# Each remark starts a line: "<severity>: <id>:<line>: <tag> <detail>".
seen=$(sed -nE 's/^[EWIP]: [^ ]+ ([a-z0-9-]+)( .*)?$/\1/p' <<<"$report" | sort -u)
known=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$remarks" | awk '{print $1}' | sort -u)
unexpected=$(comm -23 <(echo "$seen") <(echo "$known") | sed '/^$/d')
gone=$(comm -13 <(echo "$seen") <(echo "$known") | sed '/^$/d')
[ -z "$unexpected" ] || fail "remarks not in $remarks: $unexpected"
[ -z "$gone" ] || fail "listed in $remarks but no longer remarked: $gone"
echo "check-metainfo: valid; remarks only the known ones: ${known//$'\n'/, }"
