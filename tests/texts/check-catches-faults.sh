#!/usr/bin/env bash
# texts.py check (and texts.py cpp, which the build runs) against a copy of the catalogue, broken
# one way at a time: each fault must fail with a line that names it, never a traceback; the
# unbroken copy passes.
#   check-catches-faults.sh TEXTS_DIR PYTHON
set -euo pipefail
source_dir=$1 python=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The lines that the faults below name, in the unbroken de.po.
line() { grep -n -m1 -- "$1" "$source_dir/de.po" | cut -d: -f1; }
missing=$(line '^msgctxt "CalcPathMissing"')
denied=$(($(line '^msgctxt "CalcPathDenied"') - 2)) # the blank line and a comment joined
stray=$(($(line '^msgstr "Weniger"') + 2))
latin1=$(line 'Gewünschte')

# name | perl substitution on de.po (or text appended) | what the check must say | the command
# (check unless named)
faults=(
  "placeholder|s/msgstr\[1\] \"Ab %1 yEnc-Zeilen/msgstr[1] \"Ab %2 yEnc-Zeilen/|Par2VolumeFitsFrom has the placeholders %2"
  "altKey|s/msgstr \"&Hilfe\"/msgstr \"Hilfe\"/|MainHelp has the placeholders none and 0 Alt-key marks"
  "missing|s/msgctxt \"InfoOk\"\nmsgid \"OK\"\nmsgstr \"OK\"\n//|no translation of InfoOk"
  "empty|s/msgstr \"Weniger\"/msgstr \"\"/|UpDownLess has no finished translation"
  "fuzzy|s/(msgctxt \"UpDownLess\")/#, fuzzy\n\$1/|UpDownLess has no finished translation"
  "olderDutch|s/msgid \"Minder\"/msgid \"Minder!\"/|UpDownLess translates an older Dutch text"
  "leftOver|\$_ .= qq{\nmsgctxt \"Gone\"\nmsgid \"Weg\"\nmsgstr \"Weg\"\n} if eof|Gone is no longer a text"
  "obsolete|\$_ .= qq{\n#~ msgctxt \"Gone\"\n#~ msgid \"Weg\"\n#~ msgstr \"Weg\"\n} if eof|a text no longer in korvanta.pot"
  # msgfmt takes entries without a blank line between them: the flag belongs to the entry after it.
  "noBlankLineFuzzy|s/(msgstr \"--post: %1 existiert nicht\")\n\n#\. %1 = the path\n#, qt-format\n/\$1\n#, fuzzy, qt-format\n/|de.po:$denied: CalcPathDenied has no finished translation"
  "noBlankLineBuilds|s/(msgstr \"--post: %1 existiert nicht\")\n\n/\$1\n/|built|cpp"
  "droppedPlaceholderStopsTheBuild|s/msgstr \"--post: %1 existiert nicht\"/msgstr \"--post: existiert nicht\"/|de.po:$missing: CalcPathMissing has the placeholders none|cpp"
  "strayString|s/(msgstr \"Weniger\")\n/\$1\n\n\"stray\"\n/|de.po:$stray: a string outside any msgctxt, msgid or msgstr|cpp"
  "latin1|s/Gew\xc3\xbcnschte/Gew\xfcnschte/|de.po:$latin1: not UTF-8|cpp"
  "pluralFormsMissing|s/msgstr\[1\] \"%1 Dateien\"\n//|PostCountFiles has 1 plural forms where Plural-Forms gives 2"
)

fresh() { rm -rf "$work/texts" && cp -r "$source_dir" "$work/texts"; }
fresh
"$python" "$work/texts/texts.py" check >/dev/null || { echo "the unbroken catalogue fails the check" >&2; exit 1; }
status=0
for fault in "${faults[@]}"; do
  IFS='|' read -r name change expected command <<<"$fault"
  fresh
  perl -0pi -e "$change" "$work/texts/de.po"
  cmp -s "$source_dir/de.po" "$work/texts/de.po" && { echo "$name: the fault was not made" >&2; status=1; continue; }
  case ${command:-check} in
    check) run=("$python" "$work/texts/texts.py" check) ;;
    cpp) run=("$python" "$work/texts/texts.py" cpp "$work/made") ;;
  esac
  # An entry without the blank line before it is read as msgfmt reads it: the build goes on.
  if [[ $expected == built ]]; then
    "${run[@]}" >/dev/null 2>&1 && grep -qF '"--post: %1 existiert nicht"' "$work/made/TextCatalogue.inc" ||
      { echo "$name: the German text was not built" >&2; status=1; }
    continue
  fi
  if output=$("${run[@]}" 2>&1); then
    echo "$name: ${command:-check} passed" >&2; status=1
  elif [[ $output == *Traceback* || $output != *"$expected"* ]]; then
    echo "$name: the check said: $output" >&2; status=1
  fi
done
exit $status
