#!/usr/bin/env bash
# Installs a build tree into a scratch prefix and checks what a Linux desktop finds there: the
# two programs with their version note, the desktop entry and the metainfo (both valid as
# installed), and the icon in each size of the hicolor theme, each picture of the size its
# folder names.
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
[ "$("$prefix/bin/korvanta-calc" --version)" = "$version" ] || fail "korvanta-calc --version is not $version"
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
echo "check-install: $(find "$prefix" -type f | wc -l) files installed under $prefix"
