#!/usr/bin/env bash
# End-to-end test of the real program: its own X server (Xvfb), real key presses and mouse
# clicks (xdotool, through the XTEST extension) and the real clipboard (xclip).
#
#   korvanta-e2e.sh PROGRAM MAKER_HOST
#
# Every run gets a fresh X server, a fresh home and configuration folder and a stand-in for
# xdg-open that records the addresses the program asks to open instead of starting a browser.
# The steps at the bottom run in order against that one X server; each is a function of its
# own, so a step can be added without touching the others. Waiting is always on a condition
# (a window exists, the clipboard holds a text, the process ended), polled with a deadline.
set -euo pipefail

program=$(realpath "${1:?usage: korvanta-e2e.sh PROGRAM MAKER_HOST}")
maker_host=${2:?usage: korvanta-e2e.sh PROGRAM MAKER_HOST}

# Seconds to wait for one condition; generous because CI machines are slow and busy.
readonly deadline_s=20

work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-e2e.XXXXXX")
xvfb_pid=""
app_pid=""
app_name=""
app_window=""
current_step="setup"

# ---------------------------------------------------------------------------------------------
# Plumbing: failure, cleanup, polling.

log() { printf 'e2e: %s\n' "$*"; }

fail() {
  printf 'e2e: FAILED in %s: %s\n' "$current_step" "$*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ]; then
    # A picture of the screen at the moment of failure, next to ctest's working directory.
    import -window root "$PWD/korvanta-e2e-failure.png" 2>/dev/null &&
      printf 'e2e: screen saved in %s\n' "$PWD/korvanta-e2e-failure.png" >&2 || true
  fi
  for f in "$work"/korvanta-*.err; do
    [ -s "$f" ] && { printf 'e2e: --- %s ---\n' "${f##*/}" >&2; cat "$f" >&2; }
  done
  exit 1
}

stop_pid() { # pid: ask it to end, then insist
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do process_ended "$pid" && break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  stop_pid "$app_pid"
  stop_pid "$xvfb_pid"
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# True once the process has ended (gone, or a zombie waiting for us to collect it).
process_ended() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
  [ "$state" = Z ] || [ "$state" = X ]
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

# ---------------------------------------------------------------------------------------------
# The X server and the program.

start_xvfb() {
  # -displayfd picks a free display number and writes it to the descriptor once the server
  # accepts connections, so there is neither a race for a number nor a wait for the socket.
  # -noreset: otherwise the server resets when its last client leaves, and a program started
  # again right after the previous one closed may find no server to connect to.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  poll "Xvfb to start" grep -q '^[0-9]' "$work/display"
  export DISPLAY=":$(head -n1 "$work/display")"
  log "Xvfb on $DISPLAY"
}

# A clean, private environment: no user settings, no session bus, no browser.
prepare_environment() {
  mkdir -p "$work/home" "$work/config" "$work/cache" "$work/data" "$work/bin" "$work/runtime"
  chmod 700 "$work/runtime"
  cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
EOF
  chmod +x "$work/bin/xdg-open"
  : >"$work/opened"
}

# start_program NAME: starts the program; its output goes to korvanta-NAME.{out,err}.
start_program() {
  local name=$1
  app_name=$name
  env -i \
    PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    QT_QPA_PLATFORM=xcb \
    "$program" >"$work/korvanta-$name.out" 2>"$work/korvanta-$name.err" &
  app_pid=$!
  wait_for_main_window
}

# The visible top-level window of our process whose title is exactly TITLE.
find_window() { # title
  xdotool search --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -n1
}

wait_for_window() { # title -> prints the window id
  local title=$1 end=$((SECONDS + deadline_s)) id
  until id=$(find_window "$title") && [ -n "$id" ]; do
    process_ended "$app_pid" && fail "the program ended before showing \"$title\""
    [ "$SECONDS" -lt "$end" ] || fail "timed out waiting for the window \"$title\""
    sleep 0.05
  done
  printf '%s\n' "$id"
}

wait_for_main_window() {
  app_window=$(wait_for_window Korvanta)
  # Without a window manager nobody hands out the keyboard focus; give it to the window.
  xdotool windowfocus --sync "$app_window"
}

# Reads the window's position and size into win_x, win_y, win_w, win_h. There is no window
# manager and so no frame: the window's position is the origin of its client area.
read_geometry() { # window
  eval "$(xdotool getwindowgeometry --shell "$1" |
    sed -n 's/^X=/win_x=/p; s/^Y=/win_y=/p; s/^WIDTH=/win_w=/p; s/^HEIGHT=/win_h=/p')"
}

# click CLIENT_X CLIENT_Y: a left click at a point of the main window's client area.
click() {
  read_geometry "$app_window"
  # No --sync: it waits in vain when the pointer is already there. The server handles the
  # move before the click all the same, as both come through XTEST in order.
  xdotool mousemove $((win_x + $1)) $((win_y + $2)) click 1
}

keys() { xdotool key --delay 30 "$@"; }

# wait_for_exit EXPECTED_STATUS: the program ends by itself with that exit status.
wait_for_exit() {
  poll "the program to end" process_ended "$app_pid"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

expect_running() {
  process_ended "$app_pid" && fail "the program ended unexpectedly"
  [ -n "$(find_window Korvanta)" ] || fail "the main window is gone"
}

# ---------------------------------------------------------------------------------------------
# The clipboard.

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# Puts a marker on the clipboard so that a copy that does not happen can't pass for one.
# xclip serves the selection from the background until someone else takes it over.
mark_clipboard() {
  printf 'e2e-marker' | xclip -i -selection clipboard >/dev/null 2>&1
  poll "the marker on the clipboard" clipboard_is e2e-marker
}

clipboard_is() { [ "$(clipboard)" = "$1" ]; }

# ---------------------------------------------------------------------------------------------
# The main window's controls, in client coordinates. GroupBox1 at (8, 8) holds the size box at
# (184, 16) and the line count box at (184, 48), 57 x 21 each; GroupBox2 at (8, 136) holds the
# copy buttons at (256, 16) and (256, 40), 23 x 22 each. We click the copy buttons' middles and
# the left part of the boxes' text fields, away from their drop-down arrows.

readonly copy_rar_x=$((8 + 256 + 11)) copy_rar_y=$((136 + 16 + 11))
readonly copy_par_x=$((8 + 256 + 11)) copy_par_y=$((136 + 40 + 11))
readonly size_box_x=$((8 + 184 + 15)) size_box_y=$((8 + 16 + 10))
readonly lines_box_x=$((8 + 184 + 15)) lines_box_y=$((8 + 48 + 10))

copy_rar_size() { mark_clipboard; click "$copy_rar_x" "$copy_rar_y"; }
copy_block_size() { mark_clipboard; click "$copy_par_x" "$copy_par_y"; }

# type_into X Y TEXT: clicks an editable box, replaces its text by typing.
type_into() {
  click "$1" "$2"
  keys ctrl+a
  xdotool type --delay 30 "$3"
}

# expect_copy COPY_FUNCTION EXPECTED: the copy button hands out EXPECTED. A mnemonic such as
# Alt+B runs its command only once the button's press has been shown (about 100 ms), so a copy
# right after it may still hand out the earlier result: copy again until the expected value
# comes, within the deadline.
expect_copy() {
  local end=$((SECONDS + deadline_s))
  until "$1" && poll "the copy to happen" clipboard_changed && clipboard_is "$2"; do
    [ "$SECONDS" -lt "$end" ] || fail "clipboard holds \"$(clipboard)\", expected \"$2\""
    sleep 0.1
  done
}

clipboard_changed() { ! clipboard_is e2e-marker; }

# expect_results RAR_SIZE BLOCK_SIZE: the two results as the copy buttons hand them out.
expect_results() {
  expect_copy copy_rar_size "$1"
  expect_copy copy_block_size "$2"
}

expect_position() { # x y
  read_geometry "$app_window"
  [ "$win_x" -eq "$1" ] && [ "$win_y" -eq "$2" ] || fail "window at $win_x,$win_y, expected $1,$2"
}

# Ctrl+F1 opens the modal Info dialog (client area 327 x 251); Esc closes it and the main
# window carries on.
open_and_close_info_dialog() {
  keys ctrl+F1
  local info
  info=$(wait_for_window Info)
  read_geometry "$info"
  [ "$win_w" -eq 327 ] && [ "$win_h" -eq 251 ] || fail "Info dialog ${win_w}x${win_h}, expected 327x251"
  xdotool windowfocus --sync "$info"
  keys Escape
  poll "the Info dialog to close" info_dialog_closed
  xdotool windowfocus --sync "$app_window"
}
info_dialog_closed() { [ -z "$(find_window Info)" ]; }

# The error box: a second visible window of the program, captioned like the main window.
error_box() {
  xdotool search --all --onlyvisible --pid "$app_pid" --name '^Korvanta$' 2>/dev/null | grep -vx "$app_window" | head -n1
}
error_box_shown() { [ -n "$(error_box)" ]; }
error_box_gone() { [ -z "$(error_box)" ]; }

# Closes the main window; the program ends with 0 and has written nothing to stderr: Qt reports
# broken connections, bad widget use and platform trouble there.
close_with_alt_s() {
  xdotool windowfocus --sync "$app_window"
  keys alt+s
  wait_for_exit 0
  [ ! -s "$work/korvanta-$app_name.err" ] || fail "the program wrote to stderr"
}

# ---------------------------------------------------------------------------------------------
# The steps. Each leaves the program running with its main window focused, except where its
# name says otherwise.

# First start: no settings yet, so the window stands centred on the 1280 x 1024 screen. Without
# a window manager there is no frame: (1280 div 2 - 328 div 2, 1024 div 2 - 279 div 2).
step_first_start() {
  start_program first
  read_geometry "$app_window"
  [ "$win_w" -eq 328 ] && [ "$win_h" -eq 279 ] || fail "client area ${win_w}x${win_h}, expected 328x279"
  expect_position $((640 - 164)) $((512 - 139))
}

# Defaults 15 MB and 3000 lines: block 3000 x 128 = 384000, 15728640 / 384000 = 40.96 -> 41
# blocks, 41 x 384000 = 15744000.
step_calculate_and_copy() {
  keys alt+b
  expect_results 15744000 384000
  # Each copy replaces what the other button put there.
  expect_copy copy_rar_size 15744000
}

# Each opening builds a fresh dialog, so open it twice.
step_info_dialog() {
  open_and_close_info_dialog
  expect_running
  open_and_close_info_dialog
  expect_running
}

# F1 opens the help page with the desktop's handler (here the stand-in for xdg-open).
# The Info dialog's two links open with the desktop's handler (the xdg-open stand-in), each
# address exactly as the dialog holds it, and the dialog stays open; Enter closes it.
step_info_links() {
  keys ctrl+F1
  local info
  info=$(wait_for_window Info)
  xdotool windowfocus --sync "$info"
  read_geometry "$info"
  local before
  before=$(wc -l <"$work/opened")
  # The links lie in the panel, which starts at 8,8: the web site at 71,176, the e-mail at 72,152.
  xdotool mousemove $((win_x + 8 + 71 + 10)) $((win_y + 8 + 176 + 6)) click 1
  poll "the web site to be opened" grep -qxF "http://$maker_host" "$work/opened"
  xdotool mousemove $((win_x + 8 + 72 + 10)) $((win_y + 8 + 152 + 6)) click 1
  poll "the e-mail address to be opened" grep -qx 'mailto:[^@ ]*@[^@ ]*' "$work/opened"
  [ "$(wc -l <"$work/opened")" -eq $((before + 2)) ] || fail "the links opened more than their two addresses"
  [ -n "$(find_window Info)" ] || fail "clicking a link closed the Info dialog"
  xdotool windowfocus --sync "$info"
  keys Return
  poll "the Info dialog to close" info_dialog_closed
  xdotool windowfocus --sync "$app_window"
  expect_running
}

step_help_page() {
  keys F1
  poll "the help page to be opened" grep -qxF "http://$maker_host/exe/app.php?id=4&action=1" "$work/opened"
  expect_running
}

# A close whose settings can't be saved ("abc" is no size) shows the error box and leaves the
# window open and working; once the text is put right, the close goes through (next step).
# 20 MB: 20971520 / 384000 = 54.6 -> 55 blocks, 21120000, unlike any earlier result.
step_close_refused_with_bad_size() {
  type_into "$size_box_x" "$size_box_y" abc
  keys alt+s
  poll "the error box" error_box_shown
  xdotool windowfocus --sync "$(error_box)"
  keys Return
  poll "the error box to close" error_box_gone
  expect_running
  type_into "$size_box_x" "$size_box_y" 20
  keys alt+b
  expect_results 21120000 384000
}

step_close_with_alt_s() {
  close_with_alt_s
}

# Typed inputs and a moved window come back after a restart. 5000 KB with 4000 lines: block
# 512000, 5120000 / 512000 = 10 blocks exactly, RAR size 5120000; with the unit or the line
# count lost the figures differ.
step_settings_survive_restart() {
  start_program settings
  type_into "$size_box_x" "$size_box_y" 5000
  keys Tab k # the unit box is pick-only: K picks "KB"
  type_into "$lines_box_x" "$lines_box_y" 4000
  keys Tab
  xdotool windowmove --sync "$app_window" 100 150
  expect_position 100 150
  close_with_alt_s
  start_program settings-again
  expect_position 100 150
  keys alt+b
  expect_results 5120000 512000
  close_with_alt_s
}

steps=(
  step_first_start
  step_calculate_and_copy
  step_info_dialog
  step_info_links
  step_help_page
  step_close_refused_with_bad_size
  step_close_with_alt_s
  step_settings_survive_restart
)

prepare_environment
start_xvfb
for current_step in "${steps[@]}"; do
  log "$current_step"
  "$current_step"
done
log "passed"
