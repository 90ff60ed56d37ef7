#!/usr/bin/env bash
# texts.py check against a copy of the catalogue, broken one way at a time: each fault must fail
# the check with a line that names it; the unbroken copy passes.
#   check-catches-faults.sh TEXTS_DIR PYTHON
set -euo pipefail
source_dir=$1 python=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | perl substitution on de.po (or text appended) | what the check must say
faults=(
  "placeholder|s/msgstr \"Ab %1 yEnc-Zeilen/msgstr \"Ab %2 yEnc-Zeilen/|Par2VolumeFitsFrom has the placeholders %2"
  "altKey|s/msgstr \"&Hilfe\"/msgstr \"Hilfe\"/|MainHelp has the placeholders none and 0 Alt-key marks"
  "missing|s/msgctxt \"InfoOk\"\nmsgid \"OK\"\nmsgstr \"OK\"\n//|no translation of InfoOk"
  "empty|s/msgstr \"Weniger\"/msgstr \"\"/|UpDownLess has no finished translation"
  "fuzzy|s/(msgctxt \"UpDownLess\")/#, fuzzy\n\$1/|UpDownLess has no finished translation"
  "olderDutch|s/msgid \"Minder\"/msgid \"Minder!\"/|UpDownLess translates an older Dutch text"
  "leftOver|\$_ .= qq{\nmsgctxt \"Gone\"\nmsgid \"Weg\"\nmsgstr \"Weg\"\n} if eof|Gone is no longer a text"
  "obsolete|\$_ .= qq{\n#~ msgctxt \"Gone\"\n#~ msgid \"Weg\"\n#~ msgstr \"Weg\"\n} if eof|a text no longer in korvanta.pot"
)

fresh() { rm -rf "$work/texts" && cp -r "$source_dir" "$work/texts"; }
fresh
"$python" "$work/texts/texts.py" check >/dev/null || { echo "the unbroken catalogue fails the check" >&2; exit 1; }
status=0
for fault in "${faults[@]}"; do
  IFS='|' read -r name change expected <<<"$fault"
  fresh
  perl -0pi -e "$change" "$work/texts/de.po"
  cmp -s "$source_dir/de.po" "$work/texts/de.po" && { echo "$name: the fault was not made" >&2; status=1; continue; }
  if output=$("$python" "$work/texts/texts.py" check 2>&1); then
    echo "$name: the check passed" >&2; status=1
  elif [[ $output != *"$expected"* ]]; then
    echo "$name: the check said: $output" >&2; status=1
  fi
done
exit $status
