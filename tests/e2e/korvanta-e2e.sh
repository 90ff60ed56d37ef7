#!/usr/bin/env bash
# End-to-end test of the real program on X11: the scenarios of scenarios.sh, driven through
# driver-x11.sh, on a private Xvfb under openbox.
#
#   korvanta-e2e.sh PROGRAM MAKER_HOST
#
# KORVANTA_E2E_STEPS="step_a step_b" runs only those steps under openbox, from a fresh start.
#
# Every run gets a fresh X server, a fresh home and configuration folder and a stand-in for
# xdg-open that records the addresses the program asks to open instead of starting a browser.
# The scenario runs twice: briefly on the bare X server, then in full under openbox. Waiting is
# always on a condition (a window exists, the clipboard holds a text, the process ended),
# polled with a deadline.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "${1:?usage: korvanta-e2e.sh PROGRAM MAKER_HOST}")
maker_host=${2:?usage: korvanta-e2e.sh PROGRAM MAKER_HOST}

# Seconds to wait for one condition; generous because CI machines are slow and busy.
readonly deadline_s=20

work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-e2e.XXXXXX")
current_step="setup"

log() { printf 'e2e: %s\n' "$*"; }

fail() {
  printf 'e2e: FAILED in %s: %s\n' "$current_step" "$*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ]; then
    # A picture of the screen at the moment of failure, next to ctest's working directory.
    screenshot "$PWD/korvanta-e2e-failure.png" &&
      printf 'e2e: screen saved in %s\n' "$PWD/korvanta-e2e-failure.png" >&2 || true
  fi
  for f in "$work"/korvanta-*.err "$work"/openbox.log; do
    [ -s "$f" ] && { printf 'e2e: --- %s ---\n' "${f##*/}" >&2; cat "$f" >&2; }
  done
  exit 1
}

# poll DESCRIPTION COMMAND...: runs COMMAND until it succeeds; fails the test after the deadline.
poll() {
  local what=$1; shift
  local end=$((SECONDS + deadline_s))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

stop_pid() { # pid: ask it to end, then insist
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do process_ended "$pid" && break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# shellcheck source=driver-x11.sh
source "$here/driver-x11.sh"
# shellcheck source=scenarios.sh
source "$here/scenarios.sh"

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  stop_x
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

run_steps() { # label step...
  local label=$1; shift
  for current_step in "$@"; do
    current_step="$label: $current_step"
    log "$current_step"
    "${current_step#*: }"
  done
}

prepare_environment
start_xvfb
if [ -n "${KORVANTA_E2E_STEPS:-}" ]; then
  read -ra steps <<<"$KORVANTA_E2E_STEPS"
else
  run_steps "bare X" "${bare_steps[@]}"
  rm -rf "$work/config" && mkdir "$work/config"
fi
start_window_manager
run_steps openbox "${steps[@]}"
log "passed"
