#!/usr/bin/env bash
# Installs a build tree into a scratch prefix and checks what a Linux desktop finds there: the
# two programs with their version note and their manual pages, the desktop entry and the
# metainfo (both valid as installed, named after the id), the icon in each size of the hicolor
# theme, each picture of the size its folder names, the copyright and changelog that Debian
# wants beside them, and korvanta-calc's reference.
#   check-install.sh BUILD_DIR SCRATCH_PREFIX APP_ID
set -euo pipefail
build=$1 prefix=$2 id=$3
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }
for program in korvanta korvanta-calc; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing"
done
version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$prefix/share/metainfo/$id.metainfo.xml")
[ "$("$prefix/bin/korvanta-calc" --version)" = "korvanta-calc $version" ] || fail "korvanta-calc --version is not korvanta-calc $version"
[ "$("$prefix/bin/korvanta" --version)" = "korvanta $version" ] || fail "korvanta --version is not korvanta $version"
# The Info dialog reads the version from the program's file: its package metadata note.
for program in korvanta korvanta-calc; do
  readelf --notes "$prefix/bin/$program" | grep -q "\"version\":\"$version\"" ||
    fail "bin/$program carries no package note with version $version"
done

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "invalid desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "invalid metainfo"

for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$png" ] || fail "icon ${size}x${size} missing"
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "scalable icon missing"

# Each program's manual page, of this version, and the release's one date everywhere: the
# metainfo's release, the changelog's entry and the manual pages' month.
release=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$prefix/share/metainfo/$id.metainfo.xml")
for program in korvanta korvanta-calc; do
  page=$prefix/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page $page"
  th=$(zcat "$page" | grep '^\.TH ') || fail "$page is no manual page"
  [[ $th == *"\"$(LC_ALL=C date -u -d "$release" '+%B %Y')\" \"$program $version\""* ]] ||
    fail "$page is not of $program $version, released $release: $th"
done
doc=$prefix/share/doc/korvanta
[ "$(zcat "$doc/changelog.gz" | head -n1)" = "korvanta ($version) stable; urgency=medium" ] ||
  fail "the changelog does not start with version $version"
zcat "$doc/changelog.gz" | grep -qx " -- .*  $(date -u -R -d "$release")" || fail "the changelog's entry is not dated $release"
# The copyright's licence is LICENSE's text, as Debian's format indents it.
licence=$(dirname "$0")/../../LICENSE
sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' |
  cmp -s - <(tail -n +5 "$licence") || fail "$doc/copyright does not hold the text of $licence"
# korvanta-calc's reference, which its manual page names, as the docs have it.
zcat "$doc/korvanta-calc.md.gz" | cmp -s - "$(dirname "$0")/../../docs/KORVANTA-CALC.md" ||
  fail "$doc/korvanta-calc.md.gz is missing or not docs/KORVANTA-CALC.md"
echo "check-install: $(find "$prefix" -type f | wc -l) files installed under $prefix"
