#!/usr/bin/env bash
# The Qt program in a Wayland session, under a real compositor (weston's headless back-end,
# 1280 x 1024):
#   - without XWayland the program runs on Wayland, where it can neither place its window nor
#     learn where it stands: the session's end (SIGTERM) stores the position as it was loaded,
#     or the centring where none was stored, and the inputs as they are;
#   - with XWayland it runs on X11 and stores where its window stands, as on any X11 desktop.
#
#   korvanta-wayland.sh PROGRAM
set -euo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "${1:?usage: korvanta-wayland.sh PROGRAM}")
deadline_s=20
work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-wayland.XXXXXX")
current_step="setup"
weston_pid=""

log() { printf 'wayland: %s\n' "$*"; }
fail() {
  printf 'wayland: FAILED in %s: %s\n' "$current_step" "$*" >&2
  for f in "$work"/korvanta-*.err "$work"/weston.log; do
    [ -s "$f" ] && { printf 'wayland: --- %s ---\n' "${f##*/}" >&2; tail -n 30 "$f" >&2; }
  done
  exit 1
}

# shellcheck source=../support/processes.sh
source "$here/../support/processes.sh"
# The X11 driver's program handling and settings store (start_program is replaced below).
# shellcheck source=driver-x11.sh
source "$here/driver-x11.sh"

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  stop_pid "$app_pid"
  stop_pid "$weston_pid"
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_weston() { # extra weston options
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    weston --backend=headless-backend.so --socket=korvanta-e2e --width=1280 --height=1024 \
    --idle-time=0 "$@" >"$work/weston.log" 2>&1 &
  weston_pid=$!
  poll "weston to listen" test -S "$work/runtime/korvanta-e2e"
}

# The X display that weston's XWayland module offers to X clients.
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1; }
xwayland_listening() { [ -n "$(xwayland_display)" ]; }

# Starts the program in the session with a fresh log NAME. On Wayland (WAYLAND_DEBUG) it is
# ready once it has put a buffer on its window's surface; on X11 once its window is there.
start_in_session() { # name [VAR=VALUE...]
  local name=$1; shift
  app_name=$name
  env -i PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    WAYLAND_DISPLAY=korvanta-e2e ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} "$@" "$program" \
    >"$work/korvanta-$name.out" 2>"$work/korvanta-$name.err" &
  app_pid=$!
}
surface_drawn() {
  process_ended && fail "the program ended before showing its window"
  grep -q -- '-> wl_surface@[0-9]*\.attach(wl_buffer@' "$work/korvanta-$app_name.err"
}

expect_stored_position() { # left top
  local stored
  stored="$(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop)"
  [ "$stored" = "$1,$2" ] || fail "stored position $stored, expected $1,$2"
}

# Ends the session with the program running: SIGTERM, the close's save, exit status 0.
end_session_and_wait() {
  kill -TERM "$app_pid"
  wait_for_exit 0
}

started=$SECONDS
prepare_environment
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

current_step="Wayland without XWayland"
start_weston
log "$current_step"
store_settings 20 4000 1 150 100
start_in_session stored WAYLAND_DEBUG=client
poll "the window to be drawn" surface_drawn
end_session_and_wait
expect_stored_position 100 150
[ "$(stored_setting RarFilesize)" = 20 ] || fail "stored size $(stored_setting RarFilesize), expected 20"
# Without a stored position: the centring of the 340 x 279 window on the compositor's output,
# as the window knows no frame there.
reset_settings
start_in_session centred WAYLAND_DEBUG=client
poll "the window to be drawn" surface_drawn
end_session_and_wait
expect_stored_position $((640 - 170)) $((512 - 139))
stop_pid "$weston_pid"
weston_pid=""

current_step="Wayland with XWayland"
log "$current_step"
start_weston --xwayland
poll "XWayland's display" xwayland_listening
export DISPLAY
DISPLAY=$(xwayland_display)
store_settings 20 4000 1 150 100
start_in_session x11 DISPLAY="$DISPLAY"
app_window=$(wait_for_window Korvanta)
frame_geometry "$app_window"
end_session_and_wait
expect_stored_position "$frame_x" "$frame_y"
log "passed in $((SECONDS - started)) s"
