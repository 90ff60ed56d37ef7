#!/usr/bin/env bash
# End-to-end test of the real program: the scenarios of scenarios.sh on a private Xvfb under
# openbox, driven through the driver of the program's front-end; the page in headless Chromium.
#
#   korvanta-e2e.sh PROGRAM MAKER_HOST                      the Qt program (driver-x11.sh)
#   korvanta-e2e.sh KORVANTA.EXE MAKER_HOST WINE_PROBE.EXE korvanta.exe under Wine
#                                                           (driver-wine.sh)
#   korvanta-e2e.sh PAGE/index.html MAKER_HOST             the page in headless Chromium
#                                                           (driver-web.sh)
#
# KORVANTA_CALC names the build's korvanta-calc for the post dialog's steps.
# KORVANTA_E2E_STEPS="step_a step_b" runs only those steps under openbox (in the browser), from a
# fresh start.
#
# Every run gets a fresh X server, a fresh home and configuration folder (for Wine a fresh
# prefix) and a stand-in browser that records the addresses the program asks to open. The
# scenario runs twice: briefly on the bare X server, then in full under openbox. A step that
# needs what the driver does not offer is skipped, and the log says so. Waiting is always on a
# condition (a window exists, the clipboard holds a text, the process ended), polled with a
# deadline. The page has neither an X server nor a window manager: its scenario runs once, in
# one browser.
set -euo pipefail

usage="usage: korvanta-e2e.sh PROGRAM|PAGE/index.html MAKER_HOST [WINE_PROBE.EXE]"
here=$(dirname "$(realpath "$0")")
program=$(realpath "${1:?$usage}")
maker_host=${2:?$usage}
# korvanta-calc of the same build, whose figures the post dialog's steps compare with.
korvanta_calc=${KORVANTA_CALC:-}

# Seconds to wait for one condition; generous because CI machines are slow and busy, and more
# so under Wine, which starts a program in a second or two when the machine is idle.
case $program in
  *.exe)
    driver=wine deadline_s=60
    wine_probe=$(realpath "${3:?$usage}")
    ;;
  *.html) driver=web deadline_s=20 ;;
  *) driver=x11 deadline_s=20 ;;
esac
readonly driver deadline_s

work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-e2e.XXXXXX")
current_step="setup"

log() { printf 'e2e: %s\n' "$*"; }

fail() {
  printf 'e2e: FAILED in %s: %s\n' "$current_step" "$*" >&2
  if { [ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ]; } || [ "$driver" = web ]; then
    # A picture of the screen at the moment of failure, next to ctest's working directory.
    screenshot "$PWD/korvanta-e2e-failure.png" &&
      printf 'e2e: screen saved in %s\n' "$PWD/korvanta-e2e-failure.png" >&2 || true
  fi
  for f in "$work"/korvanta-*.err "$work"/wine.err "$work"/openbox.log "$work"/browser.err; do
    [ -s "$f" ] && { printf 'e2e: --- %s ---\n' "${f##*/}" >&2; cat "$f" >&2; }
  done
  exit 1
}

# shellcheck source=../support/processes.sh
source "$here/../support/processes.sh"
# shellcheck source=driver-x11.sh
source "$here/driver-$driver.sh"
# shellcheck source=scenarios.sh
source "$here/scenarios.sh"

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  end_platform
  stop_x
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

run_steps() { # label step...
  local label=$1; shift
  local step need
  for step in "$@"; do
    current_step="$label: $step"
    need=${step_needs[$step]:-}
    if [ -n "$need" ] && ! driver_can "$need"; then
      log "$current_step: skipped, the $driver driver offers no $need"
      continue
    fi
    log "$current_step"
    "$step"
  done
}

started=$SECONDS
prepare_environment
start_xvfb
prepare_platform
if [ -n "${KORVANTA_E2E_STEPS:-}" ]; then
  read -ra steps <<<"$KORVANTA_E2E_STEPS"
elif [ "$driver" != web ]; then
  run_steps "bare X" "${bare_steps[@]}"
  reset_settings
fi
start_window_manager
if [ "$driver" = web ]; then
  run_steps Chromium "${steps[@]}"
else
  run_steps openbox "${steps[@]}"
fi
log "passed in $((SECONDS - started)) s"
