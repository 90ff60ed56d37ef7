#!/usr/bin/env bash
# Packs a build tree as the Debian package that scripts/make-deb makes (cpack) and has Debian's
# own checker judge it: lintian must find no error and no warning; its informational and
# pedantic tags are shown. Lintian runs as an unprivileged user when this runs as root.
#   check-package.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1 scratch=$2
fail() { echo "check-package: $*" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(echo "$scratch"/korvanta_*.deb)
[ -f "$deb" ] || fail "cpack made no package in $scratch"
echo "check-package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# par2 is suggested: korvanta-calc's commands run it.
[[ ", $(dpkg-deb -f "$deb" Suggests), " == *", par2, "* ]] || fail "the package does not suggest par2"
# Qt's own dialogs speak the window's language from Qt's translations, which the program loads
# without linking them: the package that holds them must be a dependency.
translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_nl.qm
holder=$(dpkg -S "$translations" 2>/dev/null | cut -d: -f1) ||
  fail "no package holds $translations: scripts/install-deps installs it"
[[ ", $(dpkg-deb -f "$deb" Depends), " == *", $holder, "* ]] ||
  fail "the package does not depend on $holder, which holds Qt's translations"
# Every file that a manual page names is in the package.
contents=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}')
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  for named in $(zcat "$page" | grep -oE '/usr/share/[^ ]*[^ .,)]' | sort -u); do
    grep -qx "$named" <<<"$contents" || fail "$(basename "$page") names $named, which the package does not hold"
  done
done

# Lintian runs as nobody when this runs as root (it advises against root), on a copy in a folder
# of its own that nobody may read: the build tree may lie below a home that only root enters.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  readable=$(mktemp -d)
  trap 'rm -rf "$readable"' EXIT
  chmod 755 "$readable"
  install -m 644 "$deb" "$readable/"
  deb=$readable/$(basename "$deb")
  cd "$readable"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent)
fi
"${as_user[@]}" lintian --fail-on error,warning --display-info --pedantic --show-overrides "$deb" ||
  fail "lintian finds errors or warnings in $(basename "$deb")"
echo "check-package: lintian finds no error and no warning"
