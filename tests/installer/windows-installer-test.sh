#!/usr/bin/env bash
# The Windows installer as a user meets it, in a fresh Wine prefix of its own under its own X
# server (Xvfb) with a window manager (openbox):
#
#   windows-installer-test.sh INSTALLER PRODUCT VERSION PUBLISHER KORVANTA_EXE KORVANTA_CALC_EXE LICENSE
#
# It installs silently, checks the files, the Start-menu shortcut and the uninstall entry,
# starts the installed korvanta.exe, closes its window with Alt+F4 (the program saves its
# settings), installs again over an older-looking install while the program runs (the installer
# closes it, and it saves), has an uninstall refused while the program cannot close (a text that
# is no number in its size box: nothing is removed), then uninstalls silently while the program
# runs and checks that it closed normally and that everything of the install is gone while the
# settings stay. KORVANTA_EXE, KORVANTA_CALC_EXE and
# LICENSE are the built programs and the licence that the installer should have put in place. Steps run in order against the
# one prefix (making a prefix takes most of the run time).
set -euo pipefail

usage="usage: windows-installer-test.sh INSTALLER PRODUCT VERSION PUBLISHER KORVANTA_EXE KORVANTA_CALC_EXE LICENSE"
[ $# -eq 7 ] || { echo "$usage" >&2; exit 2; }
installer=$(realpath "$1") product=$2 version=$3 publisher=$4
built_gui=$(realpath "$5") built_cli=$(realpath "$6") licence=$(realpath "$7")

readonly uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
readonly settings_key="HKCU\\Software\\$publisher\\$product"
# Seconds to wait for one condition; generous because CI machines are slow and busy.
readonly deadline_s=60

work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-installer.XXXXXX")
xvfb_pid="" wm_pid="" app_pid=""
current_step="setup"

bin=/usr/lib/wine
[ -x $bin/wine64 ] || bin=$(dirname "$(command -v wine64 || command -v wine)")
wine=$bin/wine64; [ -x "$wine" ] || wine=$bin/wine
wineserver=$bin/wineserver

log() { printf 'installer-test: %s\n' "$*"; }

fail() {
  printf 'installer-test: FAILED in %s: %s\n' "$current_step" "$*" >&2
  if [ -n "$xvfb_pid" ]; then
    import -window root "$PWD/windows-installer-failure.png" 2>/dev/null &&
      printf 'installer-test: screen saved in %s\n' "$PWD/windows-installer-failure.png" >&2 || true
  fi
  exit 1
}

# shellcheck source=../support/processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/processes.sh"

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  # Ends the Wine processes of this prefix only (wineserver -k acts on $WINEPREFIX's server).
  [ -d "${WINEPREFIX:-}" ] && "$wineserver" -k 2>/dev/null || true
  stop_pid "$app_pid"
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM


step() { current_step=$1; log "$1"; }

# ---------------------------------------------------------------------------------------------
# Wine and its registry.

run_wine() { "$wine" "$@" 2>>"$work/wine.err"; }

# The data of value NAME under KEY, or nothing (and status 1) when either is missing.
reg_value() { # key name
  local out
  out=$(run_wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r') || return 1
  sed -n "s/^    $2    REG_[A-Z_]*    //p" <<<"$out" | grep . || return 1
}

reg_key_exists() { run_wine reg query "$1" >/dev/null 2>&1; }

# The subkeys of the uninstall list whose DisplayName is the product's.
product_entries() {
  local key
  # reg query lists the subkeys by their full names, with the hive written out.
  run_wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -E '^HKEY_.*\\Uninstall\\.' |
    while read -r key; do
      [ "$(reg_value "$key" DisplayName || true)" = "$product" ] && printf '%s\n' "$key"
    done
  return 0
}

unix_path() { run_wine winepath -u "$1" | tr -d '\r'; }

# ---------------------------------------------------------------------------------------------
# The desktop: X server, window manager, a fresh prefix.

# shellcheck source=../support/x-desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x-desktop.sh"

start_desktop() {
  start_xvfb
  # Alt+F4 closes the active window, as on Windows: openbox's default key binding.
  start_window_manager
}

make_prefix() {
  export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$HOME"
  run_wine wineboot --init >/dev/null || fail "wineboot failed"
  "$wineserver" -w
  [ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix made"
}

# ---------------------------------------------------------------------------------------------
# What the installer put in place.

install_dir="" install_dir_unix="" shortcut=""

run_installer() {
  run_wine "$installer" /S || fail "the installer exited with status $?"
  "$wineserver" -w
}

check_entry() {
  local entries key
  entries=$(product_entries)
  [ "$(grep -c . <<<"$entries")" -eq 1 ] || fail "expected one uninstall entry for $product, found: ${entries:-none}"
  key=$entries
  [ "$(reg_value "$key" DisplayVersion)" = "$version" ] || fail "DisplayVersion is not $version"
  [ "$(reg_value "$key" Publisher)" = "$publisher" ] || fail "Publisher is not $publisher"
  install_dir=$(reg_value "$key" InstallLocation) || fail "no InstallLocation"
  [ "$(reg_value "$key" DisplayIcon)" = "$install_dir\\korvanta.exe,0" ] ||
    fail "DisplayIcon is not the installed korvanta.exe's icon"
  install_dir_unix=$(unix_path "$install_dir")
  local appdata
  appdata=$(run_wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')
  case "$install_dir" in
    "$appdata\\"*) ;;
    *) fail "installed in $install_dir, outside the user's own %LOCALAPPDATA% ($appdata)" ;;
  esac
}

check_files() {
  cmp -s "$built_gui" "$install_dir_unix/korvanta.exe" || fail "korvanta.exe is not the built one"
  cmp -s "$built_cli" "$install_dir_unix/korvanta-calc.exe" || fail "korvanta-calc.exe is not the built one"
  cmp -s "$licence" "$install_dir_unix/License.txt" || fail "License.txt is not the project's licence"
  [ -f "$install_dir_unix/uninstall.exe" ] || fail "no uninstall.exe in $install_dir"
  local programs
  programs=$(run_wine cmd /c echo %APPDATA% | tr -d '\r')'\Microsoft\Windows\Start Menu\Programs'
  shortcut="$(unix_path "$programs")/$product.lnk"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
  # The shortcut's target, as its link information holds it (the local base path).
  strings -a "$shortcut" | grep -qFx "$install_dir\\korvanta.exe" ||
    fail "the shortcut does not point to $install_dir\\korvanta.exe"
}

# ---------------------------------------------------------------------------------------------
# The steps.

step_install() {
  step "silent install"
  run_installer
  check_entry
  check_files
  local printed
  printed=$(run_wine "$install_dir_unix/korvanta-calc.exe" --version | tr -d '\r') ||
    fail "the installed korvanta-calc.exe failed"
  [ "$printed" = "korvanta-calc $version" ] || fail "korvanta-calc --version printed '$printed', not korvanta-calc $version"
  reg_key_exists "$settings_key" && fail "settings exist before the program ever ran"
  return 0
}

window_shown() { window=$(xdotool search --onlyvisible --name "^$product\$" 2>/dev/null | head -n1) && [ -n "$window" ]; }
window_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
# The main window and the error box over it, both captioned with the product's name.
visible_windows() { xdotool search --onlyvisible --name "^$product\$" 2>/dev/null | grep -c . || true; }
error_box_shown() { [ "$(visible_windows)" -ge 2 ]; }
error_box_gone() { [ "$(visible_windows)" -eq 1 ]; }

# Starts the installed program by the path the shortcut holds and makes its window active; wine
# ends with the program's own exit code (starting the shortcut itself through the shell would
# lose it).
start_program() {
  run_wine "$install_dir_unix/korvanta.exe" &
  app_pid=$!
  poll "the window \"$product\"" window_shown
  # A key pressed before the new window is active would go nowhere.
  xdotool windowactivate "$window" 2>/dev/null || true
  poll "the window to become active" window_active
}

# The program ended by itself, with exit code 0: its close went through.
expect_program_ended() {
  poll "the program to end" app_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "korvanta.exe exited with status $status"
}

# Replaces the text of the size box, which has the focus, by typing (real key presses, XTEST).
type_size() {
  xdotool key Home shift+End
  xdotool type --delay 50 "$1"
}

step_start_and_close() {
  step "start the installed program, close it with Alt+F4"
  start_program
  # Openbox closes the active window on Alt+F4.
  xdotool key alt+F4
  expect_program_ended
  "$wineserver" -w
  settings_before=$(run_wine reg query "$settings_key" | tr -d '\r') ||
    fail "closing the program saved no settings under $settings_key"
  grep -q "RarFilesize" <<<"$settings_before" || fail "no RarFilesize among the saved settings"
}

step_upgrade() {
  step "install again over an older install, while the program runs"
  # What an older version left: another version in the entry, another korvanta-calc.exe.
  run_wine reg add "$(product_entries)" /v DisplayVersion /t REG_SZ /d 0.9.0.0 /f >/dev/null
  printf 'older korvanta-calc\n' >"$install_dir_unix/korvanta-calc.exe"
  local first_dir=$install_dir
  start_program
  run_wine "$installer" /S || fail "the installer exited with status $?"
  expect_program_ended
  "$wineserver" -w
  check_entry
  [ "$install_dir" = "$first_dir" ] || fail "upgraded into $install_dir, not into the first install's $first_dir"
  check_files
  [ "$(run_wine reg query "$settings_key" | tr -d '\r')" = "$settings_before" ] || fail "installing changed the settings"
}

# The uninstaller as QuietUninstallString runs it: "C:\...\uninstall.exe" /S.
quiet_uninstaller() {
  local quiet
  quiet=$(reg_value "$(product_entries)" QuietUninstallString) || fail "no QuietUninstallString"
  uninstaller=$(sed -n 's/^"\([^"]*\)" \/S$/\1/p' <<<"$quiet")
  [ -n "$uninstaller" ] || fail "QuietUninstallString is not '\"uninstaller\" /S': $quiet"
}

step_uninstall_refused() {
  step "uninstall while the program runs and cannot close"
  start_program
  # Its close now fails: the error box says so and the window stays.
  type_size abc
  local uninstaller status=0
  quiet_uninstaller
  # Run in place (_?=) so that its own exit status comes back: the copy that /S alone starts
  # from the temporary folder is not waited for.
  run_wine "$uninstaller" /S "_?=$install_dir" || status=$?
  [ "$status" -eq 2 ] || fail "the uninstaller exited with status $status, not 2 (refused)"
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended, though its close failed"
  check_entry
  check_files
  # The user reads the error box, corrects the size and leaves the program open.
  poll "the error box" error_box_shown
  xdotool key Return
  poll "the error box to close" error_box_gone
  type_size 20
}

step_uninstall() {
  step "silent uninstall, while the program runs"
  local uninstaller
  quiet_uninstaller
  run_wine "$uninstaller" /S || fail "the uninstaller exited with status $?"
  # The uninstaller runs a copy of itself from the temporary folder and returns at once; that
  # copy closes the program, which saves the corrected size.
  expect_program_ended
  "$wineserver" -w
  [ -z "$(product_entries)" ] || fail "the uninstall entry is still there"
  [ ! -e "$install_dir_unix" ] || fail "$install_dir is still there: $(ls -A "$install_dir_unix")"
  [ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
  [ "$(reg_value "$settings_key" RarFilesize)" = "0x14" ] ||
    fail "the program closed by the uninstaller did not save its size 20 under $settings_key"
}

start_desktop
step "making a Wine prefix"
make_prefix
step_install
step_start_and_close
step_upgrade
step_uninstall_refused
step_uninstall
log "passed"
