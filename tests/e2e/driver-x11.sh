# The X11 driver of the end-to-end scenarios (scenarios.sh): the real program on its own Xvfb
# under a real window manager (openbox), real key presses, clicks and wheel turns (xdotool,
# through the XTEST extension), the real clipboard (xclip), the window manager's own view of the
# windows (xprop) and the settings file the program writes. Sourced by korvanta-e2e.sh.
#
# What a scenario may call; every wait is on a condition, polled with a deadline (poll):
#   start_program NAME [VAR=VALUE...]   start with a fresh log NAME and extra environment; waits
#                                       for the main window, sets app_window and focuses it
#   start_program_in LANGUAGE NAME      start_program for a user of that language ("de")
#   find_window TITLE / find_windows TITLE / wait_for_window TITLE
#                                       the program's visible window(s) titled TITLE
#   window_title WINDOW                 the title the window manager shows (_NET_WM_NAME)
#   client_size WINDOW                  sets win_w, win_h: the client area
#   window_icon_sizes WINDOW            the sizes the window offers its icon in, one a line
#                                       (only where icon_sizes)
#   frame_geometry WINDOW               sets frame_x, frame_y, frame_w, frame_h: the outer frame
#   screen_size                         sets screen_w, screen_h
#   move_window WINDOW X Y              asks for the frame's top-left at X, Y
#   focus_window WINDOW
#   active_window                       the window that the window manager has made active
#   keys KEY...  / type_text TEXT       key presses (xdotool key names) / typed text
#   keys_at_once KEY...                 key presses as fast as the keyboard sends them
#   click_at X Y / wheel_at X Y up|down a click or one wheel step at a point of the main window's
#                                       client area; click_in WINDOW X Y in another window's
#   drop_files WINDOW X Y PATH...       drags the files and folders from another program and
#                                       drops them at a point of the window's client area
#   clipboard / mark_clipboard          the clipboard's text / a marker that no copy produces
#   run_calc ARG...                     korvanta-calc of the same build, for the post dialog
#   post_text FIELD                     the text of a result field of the post dialog
#                                       (LPostVolume ...), its line breaks as spaces (only where
#                                       post_texts)
#   stored_setting NAME                 a value of the per-user store, in decimal
#   store_settings SIZE LINES UNIT TOP LEFT
#                                       puts the five values in the store, as a close would
#   store_text NAME TEXT / stored_text NAME
#                                       a text value (REG_SZ) put beside them, as a user editing
#                                       the store could put it (TABs included) / read back
#   end_session                         ends the desktop session with the program running
#   desktop_dpi DPI                     the desktop's DPI for programs started from now on
#                                       (only where scaled_desktops)
#   opened_addresses                    what the program asked the desktop to open, one a line
#   platform_when_opening               the windowing system it had chosen for Qt then
#   frame_request WINDOW / frame_actions WINDOW
#                                       what the window asks of its frame, and what the window
#                                       manager lets the user do (only where has_window_manager)
#   wait_for_exit STATUS / process_ended / program_stderr
#   has_window_manager                  true when the frames are drawn by a window manager
#   reset_settings                      forgets the stored settings
#   centred_position TITLE SCREEN FRAME where a window of FRAME pixels stands centred on SCREEN
#   address_as_opened ADDRESS           the address as the program's opener receives it
# and the layout in pixels (client sizes, the points of the controls that the steps use).
# driver_capabilities names what the driver offers beyond these (scenarios.sh, step_needs).
# The runner calls prepare_environment, start_xvfb and prepare_platform in turn at the start,
# end_platform and stop_x at the end.

# Windows with a place on the screen, which the program stores (window_position). The frame
# request (frame_request, frame_actions), the choice of windowing system
# (platform_when_opening), and a wheel that steps a box's presets from the text it shows.
# The post dialog (post_dialog). Scaled desktops (scaled_desktops: the scales in driver_scales, Qt's scaling variables and
# Xft.dpi) and the sizes of the window's icon (icon_sizes), and the report of a save that failed
# at the session's end on standard error (session_end_report). The post dialog's result fields as
# a screen reader reads them, over AT-SPI (post_texts): for the program started with
# post_texts_environment, a session bus of the run's own with the accessibility bus on it.
driver_capabilities="post_dialog post_texts window_position frame_request platform_choice wheel_steps_from_text scaled_desktops icon_sizes session_end_report"
driver_scales="QT_SCALE_FACTOR=1.25 QT_SCALE_FACTOR=1.5 QT_SCALE_FACTOR=1.75 QT_SCALE_FACTOR=2
  QT_SCREEN_SCALE_FACTORS=1.25 QT_SCREEN_SCALE_FACTORS=screen=1.75 Xft.dpi=120 Xft.dpi=144 Xft.dpi=192"

# ---------------------------------------------------------------------------------------------
# The layout of the main window and the Info dialog, in client coordinates. GroupBox1 at (8, 8)
# holds the size box at (184, 16) and the line count box at (184, 48), 69 x 21 each; GroupBox2
# at (8, 136) holds the copy buttons at (256, 16) and (256, 40), 23 x 22 each. The steps click
# the copy buttons' middles and the left part of the boxes' text fields, away from their
# drop-down arrows.
main_client_w=340 main_client_h=279
info_client_w=327 info_client_h=251
copy_rar_x=$((8 + 256 + 11)) copy_rar_y=$((136 + 16 + 11))
copy_par_x=$((8 + 256 + 11)) copy_par_y=$((136 + 40 + 11))
size_box_x=$((8 + 184 + 15)) size_box_y=$((8 + 16 + 10))
lines_box_x=$((8 + 184 + 15)) lines_box_y=$((8 + 48 + 10))
# The Info dialog's links lie in the panel, which starts at 8,8: the web site at 71,176, the
# e-mail address at 72,152.
info_site_x=$((8 + 71 + 10)) info_site_y=$((8 + 176 + 6))
info_mail_x=$((8 + 72 + 10)) info_mail_y=$((8 + 152 + 6))

# ---------------------------------------------------------------------------------------------
# The X server and the window manager.

xvfb_pid=""
wm_pid=""
# start_xvfb, start_window_manager, window_manager_named
# shellcheck source=../support/x-desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/x-desktop.sh"

app_pid=""
app_name=""
app_window=""

has_window_manager() { [ -n "$wm_pid" ]; }

# Nothing to prepare or end beside the X server for a native program.
prepare_platform() { :; }
end_platform() { :; }

stop_x() {
  stop_pid "$app_pid"
  stop_pid "$a11y_launcher_pid"
  stop_pid "$session_bus_pid"
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
}

# A clean, private environment: no user settings, no session bus, no browser.
prepare_environment() {
  mkdir -p "$work/home" "$work/config" "$work/cache" "$work/data" "$work/bin" "$work/runtime" "$work/wm-config"
  chmod 700 "$work/runtime"
  # The stand-in also notes the windowing system that the program chose for Qt, which the
  # programs it starts inherit.
  cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
printf '%s\n' "\${QT_QPA_PLATFORM:-unset}" >>"$work/opened-platform"
EOF
  chmod +x "$work/bin/xdg-open"
  : >"$work/opened"
}

reset_settings() { rm -rf "$work/config" && mkdir "$work/config"; }

# Sets post_texts_env, the environment of a program whose post dialog post_text reads: the run's
# own session bus, started at the first call, with the accessibility bus (at-spi-bus-launcher)
# and Qt's bridge to it on. The other steps run without a session bus.
session_bus_pid="" a11y_launcher_pid="" a11y_bus="" a11y_session=""
prepare_post_texts() {
  if [ -z "$a11y_bus" ]; then
    local session
    { read -r session && read -r session_bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    DBUS_SESSION_BUS_ADDRESS=$session HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
      /usr/libexec/at-spi-bus-launcher --launch-immediately \
      >"$work/at-spi.log" 2>&1 &
    a11y_launcher_pid=$!
    a11y_session=$session
    poll "the accessibility bus" a11y_bus_up
  fi
  post_texts_env=("DBUS_SESSION_BUS_ADDRESS=$a11y_session" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
}
a11y_bus_up() {
  a11y_bus=$(DBUS_SESSION_BUS_ADDRESS=$a11y_session gdbus call --session --dest org.a11y.Bus \
    --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress 2>/dev/null | sed -n "s/^('\(.*\)',)\$/\1/p")
  [ -n "$a11y_bus" ]
}
post_text() { # field
  python3 "$(dirname "${BASH_SOURCE[0]}")/atspi-text.py" "$a11y_bus" "$app_pid" "$post_dialog_title" "$1" ||
    fail "no field $1 in \"$post_dialog_title\" over AT-SPI"
}

# ---------------------------------------------------------------------------------------------
# The program.

start_program() { # name [VAR=VALUE...]
  local name=$1; shift
  app_name=$name
  env -i \
    PATH="$work/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    "$@" "$program" >"$work/korvanta-$name.out" 2>"$work/korvanta-$name.err" &
  app_pid=$!
  app_window=$(wait_for_window Korvanta)
  focus_window "$app_window"
}

# The messages locale of the language's own country, as a user's session sets it.
start_program_in() { start_program "$2" LC_MESSAGES="${1}_${1^^}.UTF-8"; }

program_stderr() { cat "$work/korvanta-$app_name.err"; }

# True once the process has ended (gone, or a zombie waiting for us to collect it).
process_ended() {
  local pid=${1:-$app_pid} state
  state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || return 0
  [ "$state" = Z ] || [ "$state" = X ]
}

wait_for_exit() { # expected status
  poll "the program to end" process_ended "$app_pid"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

# ---------------------------------------------------------------------------------------------
# Windows.

# The visible windows of the program titled exactly TITLE, one id a line; find_window the first.
find_windows() { # title
  xdotool search --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null
}
find_window() { find_windows "$1" | head -n1; }

wait_for_window() { # title -> prints the window id
  local title=$1 end=$((SECONDS + deadline_s)) id
  until id=$(find_window "$title") && [ -n "$id" ] && window_ready "$id"; do
    process_ended && fail "the program ended before showing \"$title\""
    [ "$SECONDS" -lt "$end" ] || fail "timed out waiting for the window \"$title\""
    sleep 0.05
  done
  printf '%s\n' "$id"
}

# Under a window manager a window is ready for the user once it is framed and placed: the
# window manager has written its frame extents and the window is mapped.
window_ready() { # window
  has_window_manager || return 0
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
}

active_window() { xdotool getactivewindow 2>/dev/null; }

window_title() { # window
  xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

focus_window() { # window
  # Openbox gives the focus to a new window itself; without a window manager nobody does.
  # windowactivate goes through the window manager where there is one.
  if has_window_manager; then
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  else
    xdotool windowfocus --sync "$1"
  fi
}

# The client area: position on the screen and size. (xdotool's getwindowgeometry counts the
# offset of a framed window within its frame twice.)
client_geometry() { # window; sets win_x, win_y, win_w, win_h
  eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-\?[0-9]*\)$/win_x=\1/p;
    s/^ *Absolute upper-left Y: *\(-\?[0-9]*\)$/win_y=\1/p; s/^ *Width: *\([0-9]*\)$/win_w=\1/p;
    s/^ *Height: *\([0-9]*\)$/win_h=\1/p')"
}
client_size() { client_geometry "$1"; }

# The widths of the frame, from the window manager (left right top bottom); none without one.
frame_extents() { # window
  local e
  e=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^_NET_FRAME_EXTENTS = //p' | tr -d ,)
  printf '%s\n' "${e:-0 0 0 0}"
}

frame_geometry() { # window; sets frame_x, frame_y, frame_w, frame_h
  local left right top bottom
  read -r left right top bottom < <(frame_extents "$1")
  client_geometry "$1"
  frame_x=$((win_x - left)) frame_y=$((win_y - top))
  frame_w=$((win_w + left + right)) frame_h=$((win_h + top + bottom))
}

# Both windows centre themselves by the same rule: each half truncated on its own.
centred_position() { # title screen_size frame_size
  echo $(($2 / 2 - $3 / 2))
}

screen_size() {
  read -r screen_w screen_h < <(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
}

# Moves the window so that its frame's top-left stands at X, Y. The program's windows keep
# their client area where they are told (static gravity), so the move names the client's place.
move_window() { # window x y
  local left right top bottom
  read -r left right top bottom < <(frame_extents "$1")
  xdotool windowmove "$1" $(($2 + left)) $(($3 + top))
}

# The icon that the window manager draws in the title and the task bar, as _NET_WM_ICON holds
# it: widths of the square images, in device pixels.
window_icon_sizes() { # window
  xprop -id "$1" -notype _NET_WM_ICON 2>/dev/null | sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*):$/\1/p'
}

window_type() { # window
  xprop -id "$1" -notype _NET_WM_WINDOW_TYPE | sed -n 's/^_NET_WM_WINDOW_TYPE = //p'
}

# What the window manager lets the user do with the window, EWMH action names without prefix.
frame_actions() { # window
  xprop -id "$1" -notype _NET_WM_ALLOWED_ACTIONS | sed -n 's/^_NET_WM_ALLOWED_ACTIONS = //p' |
    sed 's/_NET_WM_ACTION_//g; s/, /\n/g'
}

# What the window asks of its frame, in words: "dialog" for the dialog window type, "fixed-size"
# for a minimum size equal to the maximum, and the functions it allows (resize, move, minimize,
# maximize, close; all of them where its Motif hints do not say).
frame_request() { # window
  local type hints flags functions words=()
  type=$(window_type "$1")
  [ "${type%%,*}" = _NET_WM_WINDOW_TYPE_DIALOG ] && words+=(dialog)
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  local min max
  min=$(sed -n 's/^\t*program specified minimum size: //p' <<<"$hints")
  max=$(sed -n 's/^\t*program specified maximum size: //p' <<<"$hints")
  [ -n "$min" ] && [ "$min" = "$max" ] && words+=(fixed-size)
  read -r flags functions _ < <(xprop -id "$1" -notype _MOTIF_WM_HINTS | sed -n 's/^_MOTIF_WM_HINTS = //p' | tr -d ,)
  if [ -z "$flags" ] || [ $((flags & 1)) -eq 0 ] || [ $((functions & 1)) -ne 0 ]; then
    functions=$((2 | 4 | 8 | 16 | 32))
  fi
  local bit name
  for bit in 2:resize 4:move 8:minimize 16:maximize 32:close; do
    name=${bit#*:}
    [ $((functions & ${bit%%:*})) -ne 0 ] && words+=("$name")
  done
  printf '%s\n' "${words[*]}"
}

# ---------------------------------------------------------------------------------------------
# Input.

keys() { xdotool key --delay 30 "$@"; }
keys_at_once() { xdotool key --delay 0 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }

click_in() { # window client_x client_y
  client_geometry "$1"
  # No --sync: it waits in vain when the pointer is already there. The server handles the
  # move before the click all the same, as both come through XTEST in order.
  xdotool mousemove $((win_x + $2)) $((win_y + $3)) click 1
}
click_at() { click_in "$app_window" "$@"; }

wheel_at() { # client x y up|down
  client_geometry "$app_window"
  local button=4
  [ "$3" = down ] && button=5
  # Qt takes a wheel turn that comes with the pointer's first arrival as the start of a
  # scroll, not as a step; a hand on a wheel is never that fast.
  xdotool mousemove $((win_x + $1)) $((win_y + $2)) sleep 0.2 click "$button"
}

# ---------------------------------------------------------------------------------------------
# The clipboard, the settings, the addresses opened.

# A drag from a file manager's window in the screen's top-left corner (xdnd-drag, built here on
# first use), by the pointer: pressed on it, moved over the window in two steps, released at the
# point. The drop must be taken and finished.
drop_files() { # window client_x client_y path...
  local window=$1 x=$2 y=$3 drag
  shift 3
  if [ ! -x "$work/xdnd-drag" ]; then
    c++ -std=c++20 -O1 -o "$work/xdnd-drag" "$here/XdndDrag.cpp" -lX11 2>"$work/xdnd-drag.err" ||
      fail "cannot build the drag source: $(cat "$work/xdnd-drag.err")"
  fi
  client_geometry "$window"
  "$work/xdnd-drag" 0 0 "$@" >"$work/drag.out" 2>&1 &
  drag=$!
  poll "the drag source to show" grep -qx ready "$work/drag.out"
  xdotool mousemove 20 20 mousedown 1
  xdotool mousemove --sync $((win_x + x - 20)) $((win_y + y - 10))
  sleep 0.2
  xdotool mousemove --sync $((win_x + x)) $((win_y + y))
  sleep 0.3
  xdotool mouseup 1
  wait "$drag" || fail "the drop was not taken: $(cat "$work/drag.out")"
}

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# xclip serves the selection from the background until someone else takes it over.
mark_clipboard() {
  printf 'e2e-marker' | xclip -i -selection clipboard >/dev/null 2>&1
  poll "the marker on the clipboard" clipboard_is e2e-marker
}

# korvanta-calc of the same build ($korvanta_calc), for the post dialog's figures.
run_calc() { "$korvanta_calc" "$@"; }

# A value of the settings file, in decimal (a REG_DWORD is a signed 32-bit number).
stored_setting() { # name
  local hex
  hex=$(tr -d '\000\r' <"$work/config/Huvelstam/Korvanta.reg" 2>/dev/null |
    sed -n "s/^\"$1\"=dword:\([0-9a-fA-F]\{8\}\)\$/\1/p")
  [ -n "$hex" ] || return 1
  local value=$((16#$hex))
  [ "$value" -ge 2147483648 ] && value=$((value - 4294967296))
  printf '%s\n' "$value"
}

store_settings() { # size lines unit top left, decimal
  local name
  mkdir -p "$work/config/Huvelstam"
  {
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n'
    for name in RarFilesize yEncLines RarFilesizeType MainWindowPosTop MainWindowPosLeft; do
      printf '"%s"=dword:%08x\n' "$name" $(($1 & 0xFFFFFFFF))
      shift
    done
  } >"$work/config/Huvelstam/Korvanta.reg"
}

# A line of the file's section, written as it is: a TAB stays a TAB.
store_text() { # name text
  printf '"%s"="%s"\n' "$1" "$2" >>"$work/config/Huvelstam/Korvanta.reg"
}
stored_text() { # name
  tr -d '\r' <"$work/config/Huvelstam/Korvanta.reg" 2>/dev/null | sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p"
}

# The X resource that the desktops' settings daemons set; 96 removes it.
desktop_dpi() { # dpi
  if [ "$1" = 96 ]; then
    xprop -root -remove RESOURCE_MANAGER
  else
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"
  fi
}

# What systemd and the session managers send at the session's end.
end_session() { kill -TERM "$app_pid"; }

opened_addresses() { cat "$work/opened"; }
address_as_opened() { printf '%s\n' "$1"; }

# The windowing system the program had chosen for Qt when it last opened an address.
platform_when_opening() { tail -n1 "$work/opened-platform" 2>/dev/null; }

screenshot() { import -window root "$1" 2>/dev/null; }
