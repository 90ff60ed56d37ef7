# The end-to-end scenarios: what a user does with Korvanta and what they see, as a list of steps
# that runs in order against one desktop. Each step talks to the program only through the
# driver's functions and layout (listed at the top of driver-x11.sh), so that each front-end
# drives its own program through the same list: the Qt program with driver-x11.sh,
# korvanta.exe under Wine with driver-wine.sh, the page in headless Chromium with driver-web.sh.
# A step that needs a window manager's frame checks has_window_manager first; a step or check
# that needs more than every driver offers names it (step_needs below, driver_can), and runs
# only where the driver offers it. The runner provides log, fail, poll DESCRIPTION COMMAND...,
# deadline_s and maker_host.
#
# Each step leaves the program running with its main window focused, except where its name
# says otherwise.

driver_can() { [[ " $driver_capabilities " == *" $1 "* ]]; }

# ---------------------------------------------------------------------------------------------
# Helpers built on the driver.

copy_rar_size() { mark_clipboard; click_at "$copy_rar_x" "$copy_rar_y"; }
copy_block_size() { mark_clipboard; click_at "$copy_par_x" "$copy_par_y"; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_changed() { ! clipboard_is e2e-marker; }

# Clicks an editable box and replaces its text by typing.
type_into() { # x y text
  click_at "$1" "$2"
  keys ctrl+a
  type_text "$3"
}

# COPY_FUNCTION hands out EXPECTED. A mnemonic such as Alt+B runs its command only once the
# button's press has been shown (about 100 ms), so a copy right after it may still hand out the
# earlier result: copy again until the expected value comes, within the deadline.
expect_copy() { # copy_function expected
  local end=$((SECONDS + deadline_s))
  until "$1" && poll "the copy to happen" clipboard_changed && clipboard_is "$2"; do
    [ "$SECONDS" -lt "$end" ] || fail "clipboard holds \"$(clipboard)\", expected \"$2\""
    sleep 0.1
  done
}

# The two results as the copy buttons hand them out.
expect_results() { # rar_size block_size
  expect_copy copy_rar_size "$1"
  expect_copy copy_block_size "$2"
}

expect_running() {
  process_ended && fail "the program ended unexpectedly"
  [ -n "$(find_window Korvanta)" ] || fail "the main window is gone"
}

# The frame's top-left, which is what the program stores as its position.
expect_frame_at() { # x y
  frame_geometry "$app_window"
  [ "$frame_x" -eq "$1" ] && [ "$frame_y" -eq "$2" ] || fail "frame at $frame_x,$frame_y, expected $1,$2"
}

# A window stands centred on the screen by its outer size, frame included; each half is
# truncated on its own. Only where windows have a place on a screen (window_position).
expect_centred() { # window what
  driver_can window_position || return 0
  frame_geometry "$1"
  screen_size
  local title x y
  title=$(window_title "$1")
  x=$(centred_position "$title" "$screen_w" "$frame_w")
  y=$(centred_position "$title" "$screen_h" "$frame_h")
  [ "$frame_x" -eq "$x" ] && [ "$frame_y" -eq "$y" ] ||
    fail "$2 framed ${frame_w}x$frame_h at $frame_x,$frame_y, expected centred at $x,$y"
}

expect_title() { # window title
  local shown
  shown=$(window_title "$1")
  [ "$shown" = "$2" ] || fail "the window manager shows the title \"$shown\", expected \"$2\""
}

# A fixed-size dialog frame with the close box only: the window asks for a dialog's frame, of
# one size, that may be moved and closed but neither resized, minimised nor maximised; the
# window manager offers neither resizing nor maximising, but closing and moving. (Openbox still
# offers minimising and full screen, and draws its minimise and maximise buttons: it lets no
# window's hints take its buttons away.)
expect_fixed_dialog_frame() { # window what
  has_window_manager && driver_can frame_request || return 0
  local request actions
  request=" $(frame_request "$1") "
  for word in dialog fixed-size move close; do
    [[ $request == *" $word "* ]] || fail "$2 does not ask for \"$word\": $request"
  done
  for word in resize minimize maximize; do
    [[ $request == *" $word "* ]] && fail "$2 asks for \"$word\": $request"
  done
  actions=$(frame_actions "$1")
  for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    grep -qx "$action" <<<"$actions" && fail "$2 may be ${action,,}d: $(tr '\n' ' ' <<<"$actions")"
  done
  for action in CLOSE MOVE; do
    grep -qx "$action" <<<"$actions" || fail "$2 can't be ${action,,}d: $(tr '\n' ' ' <<<"$actions")"
  done
}

info_dialog_closed() { [ -z "$(find_window Info)" ]; }

# Ctrl+F1 (or the keys given) opens the modal Info dialog (of the driver's client size), titled
# "Info" and centred by its frame; Esc closes it and the main window carries on.
open_and_close_info_dialog() { # [keys]
  keys "${1:-ctrl+F1}"
  local info
  info=$(wait_for_window Info)
  client_size "$info"
  [ "$win_w" -eq "$info_client_w" ] && [ "$win_h" -eq "$info_client_h" ] ||
    fail "Info dialog ${win_w}x${win_h}, expected ${info_client_w}x$info_client_h"
  expect_title "$info" Info
  expect_centred "$info" "the Info dialog"
  expect_fixed_dialog_frame "$info" "the Info dialog"
  focus_window "$info"
  keys Escape
  poll "the Info dialog to close" info_dialog_closed
  focus_window "$app_window"
}

# The error box: a second visible window of the program, captioned like the main window.
error_box() {
  local id
  for id in $(find_windows Korvanta); do
    [ "$id" != "$app_window" ] && { printf '%s\n' "$id"; return; }
  done
}
error_box_shown() { [ -n "$(error_box)" ]; }
error_box_gone() { [ -z "$(error_box)" ]; }

# Closes the main window; the program ends with 0 and has written nothing to stderr: Qt reports
# broken connections, bad widget use and platform trouble there.
close_with_alt_s() {
  focus_window "$app_window"
  keys alt+s
  wait_for_exit 0
  [ -z "$(program_stderr)" ] || fail "the program wrote to stderr: $(program_stderr)"
}

# ---------------------------------------------------------------------------------------------
# The steps.

# First start: no settings yet, so the window stands centred on the screen by its outer size:
# under a window manager the frame with its title bar is centred, not the client area. The
# window manager shows the title "Korvanta" and a fixed dialog frame.
step_first_start() {
  start_program first
  client_size "$app_window"
  [ "$win_w" -eq "$main_client_w" ] && [ "$win_h" -eq "$main_client_h" ] ||
    fail "client area ${win_w}x${win_h}, expected ${main_client_w}x$main_client_h"
  if has_window_manager; then
    frame_geometry "$app_window"
    [ "$frame_h" -gt "$win_h" ] || fail "the window manager drew no title bar"
  fi
  expect_centred "$app_window" "the main window"
  expect_title "$app_window" Korvanta
  expect_fixed_dialog_frame "$app_window" "the main window"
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

# The Info dialog's two links open with the desktop's handler, each address exactly as the
# dialog holds it, and the dialog stays open; Enter closes it.
step_info_links() {
  keys ctrl+F1
  local info before
  info=$(wait_for_window Info)
  focus_window "$info"
  before=$(opened_addresses | wc -l)
  click_in "$info" "$info_site_x" "$info_site_y"
  poll "the web site to be opened" opened "$(address_as_opened "http://$maker_host")"
  click_in "$info" "$info_mail_x" "$info_mail_y"
  poll "the e-mail address to be opened" opened_matching 'mailto:[^@ ]*@[^@ ]*'
  [ "$(opened_addresses | wc -l)" -eq $((before + 2)) ] || fail "the links opened more than their two addresses"
  [ -n "$(find_window Info)" ] || fail "clicking a link closed the Info dialog"
  focus_window "$info"
  keys Return
  poll "the Info dialog to close" info_dialog_closed
  focus_window "$app_window"
  expect_running
}
opened() { opened_addresses | grep -qxF "$1"; }
opened_matching() { opened_addresses | grep -qx "$1"; }

# F1 opens the help page with the desktop's handler.
step_help_page() {
  keys F1
  poll "the help page to be opened" opened "http://$maker_host/exe/app.php?id=4&action=1"
  expect_running
}

# Enter, or the keypad's Enter, on a focused push button clicks it, as Space does. From the size
# box the Tab key reaches the unit, the line count, Bereken, the two results and then Info.
# 25 MB: 26214400 / 384000 = 68.3 -> 68 blocks, 26112000.
step_enter_clicks_the_focused_button() {
  type_into "$size_box_x" "$size_box_y" 25
  keys Tab Tab Tab Return
  expect_results 26112000 384000
  click_at "$size_box_x" "$size_box_y"
  keys Tab Tab Tab Tab Tab Tab KP_Enter
  wait_for_window Info >/dev/null
  focus_window "$(find_window Info)"
  keys Escape
  poll "the Info dialog to close" info_dialog_closed
  focus_window "$app_window"
}

# The wheel over a box without the focus changes nothing: not its value, not the focus (so the
# typing still goes to the size box), and no exit check. Over the focused box it steps through
# the presets from the one its text names. "4" typed is completed to the preset "40" with the
# "0" selected, which the "5" typed after the wheel replaces. 45 MB with 3000 lines:
# 47185920 / 384000 = 122.9 -> 123, 47232000; with 4000 lines: 47185920 / 512000 = 92.2 -> 92,
# 47104000. Had the wheel taken the focus, the size would be 40 MB and the line count another.
step_wheel_turns_only_the_focused_box() {
  type_into "$size_box_x" "$size_box_y" 4
  wheel_at "$lines_box_x" "$lines_box_y" down
  wheel_at "$lines_box_x" "$lines_box_y" down
  type_text 5
  keys alt+b
  expect_results 47232000 384000
  click_at "$lines_box_x" "$lines_box_y"
  wheel_at "$lines_box_x" "$lines_box_y" down
  keys alt+b
  expect_results 47104000 512000
}

# A close whose settings can't be saved ("abc" is no size) shows the error box and leaves the
# window open and working; once the text is put right, the close goes through (next step).
# 20 MB with 4000 lines: 20971520 / 512000 = 40.96 -> 41 blocks, 20992000, unlike any earlier
# result.
step_close_refused_with_bad_size() {
  type_into "$lines_box_x" "$lines_box_y" 4000
  type_into "$size_box_x" "$size_box_y" abc
  keys alt+s
  poll "the error box" error_box_shown
  focus_window "$(error_box)"
  keys Return
  poll "the error box to close" error_box_gone
  expect_running
  type_into "$size_box_x" "$size_box_y" 20
  keys alt+b
  expect_results 20992000 512000
}

# A line count outside 1 to 10000 is refused as a text that is no number: Bereken (its mnemonic,
# which runs no exit check) calculates nothing, and the results of the count last used stay
# beside it; put right, the count is used. 20 MB with 5000 lines: 20971520 / 640000 = 32.8 -> 33
# blocks, 21120000; 25 MB with 5000 lines would give 26240000, and with 4000 lines 26214400 /
# 512000 = 51.2 -> 51 blocks, 26112000.
step_line_count_outside_the_range() {
  type_into "$size_box_x" "$size_box_y" 20
  type_into "$lines_box_x" "$lines_box_y" 5000
  keys alt+b
  expect_results 21120000 640000
  type_into "$size_box_x" "$size_box_y" 25
  type_into "$lines_box_x" "$lines_box_y" 20000
  keys alt+b
  sleep 1 # the mnemonic's command comes a moment later; it must come to nothing
  expect_results 21120000 640000
  type_into "$lines_box_x" "$lines_box_y" 4000
  keys alt+b
  expect_results 26112000 512000
}

step_close_with_alt_s() {
  close_with_alt_s
}

# Typed inputs and a moved window come back after a restart; the stored position is the frame's
# top-left. Where windows have no place on a screen (a page), none is stored. 5000 KB with 4000
# lines: block 512000, 5120000 / 512000 = 10 blocks exactly, RAR size 5120000; with the unit or
# the line count lost the figures differ.
step_settings_survive_restart() {
  start_program settings
  type_into "$size_box_x" "$size_box_y" 5000
  keys Tab k # the unit box is pick-only: K picks "KB"
  type_into "$lines_box_x" "$lines_box_y" 4000
  keys Tab
  if driver_can window_position; then
    move_window "$app_window" 100 150
    poll "the window to move" frame_at 100 150
  fi
  close_with_alt_s
  if driver_can window_position; then
    [ "$(stored_setting MainWindowPosLeft)" = 100 ] && [ "$(stored_setting MainWindowPosTop)" = 150 ] ||
      fail "stored position $(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop), expected 100,150"
  else
    ! stored_setting MainWindowPosLeft >/dev/null && ! stored_setting MainWindowPosTop >/dev/null ||
      fail "a position was stored: $(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop)"
  fi
  start_program settings-again
  driver_can window_position && expect_frame_at 100 150
  keys alt+b
  expect_results 5120000 512000
  close_with_alt_s
}
frame_at() { frame_geometry "$app_window"; [ "$frame_x" -eq "$1" ] && [ "$frame_y" -eq "$2" ]; }

# A command that arrives after the close went through (Bereken's mnemonic right after Sluiten's:
# each button shows its press and clicks a moment later) does nothing: the program ends as
# usual and says nothing.
step_command_after_close_does_nothing() {
  start_program late-command
  keys_at_once alt+s alt+b
  wait_for_exit 0
  [ -z "$(program_stderr)" ] || fail "the program wrote to stderr: $(program_stderr)"
}

# In a Wayland session with XWayland the program runs on X11, where its position can be set:
# it opens where the settings put it, and it has chosen X11 for itself (the help page's opener
# inherits the choice).
step_wayland_session_takes_x11() {
  start_program wayland WAYLAND_DISPLAY=wayland-e2e XDG_SESSION_TYPE=wayland
  expect_frame_at 100 150
  keys F1
  poll "the help page to be opened" opened_again 2
  [ "$(platform_when_opening)" = xcb ] || fail "the program chose \"$(platform_when_opening)\", expected xcb"
  close_with_alt_s
}
opened_again() { [ "$(opened_addresses | grep -c '/exe/app.php')" -ge "$1" ]; }

# A new user with the keyboard alone, no mouse: the size box has the focus at the start; Tab
# goes through the unit, the line count, Bereken and the two read-only result fields, where
# Ctrl+A and Ctrl+C copy a result (the copy buttons are for the mouse). Info opens by its
# mnemonic and Esc closes it, giving the focus back where it was; Sluiten's mnemonic closes.
# 36000 KB = 36864000 bytes with 5000 lines: block 640000, 57.6 -> 58 blocks, 37120000.
step_keyboard_only() {
  reset_settings
  start_program keyboard
  keys ctrl+a
  type_text 36000
  keys Tab k Tab ctrl+a
  type_text 5000
  keys Tab space Tab
  copy_focused_field 37120000
  keys alt+i
  local info
  info=$(wait_for_window Info)
  poll "the Info dialog to take the focus" window_is_active "$info"
  keys Escape
  poll "the Info dialog to close" info_dialog_closed
  poll "the main window to take the focus back" window_is_active "$app_window"
  keys Tab
  copy_focused_field 640000
  keys alt+s
  wait_for_exit 0
  [ -z "$(program_stderr)" ] || fail "the program wrote to stderr: $(program_stderr)"
}

window_is_active() { [ "$(active_window)" = "$1" ]; }

# Selects the whole text of the field that has the focus and copies it; the clipboard must then
# hold EXPECTED.
copy_focused_field() { # expected
  mark_clipboard
  keys ctrl+a ctrl+c
  poll "the copy to happen" clipboard_changed
  clipboard_is "$1" || fail "clipboard holds \"$(clipboard)\", expected \"$1\""
}

# The desktop session ends with the program open (logging out, shutting down): the inputs are
# saved as a close saves them and the program ends with 0, without an error box. A save that
# fails then changes nothing in the store and is reported where it can be: on standard error
# where the driver offers it (session_end_report), nowhere on Windows.
step_session_end_saves() {
  start_program session-end
  type_into "$size_box_x" "$size_box_y" 30
  end_session
  wait_for_exit 0
  [ "$(stored_setting RarFilesize)" = 30 ] || fail "stored size \"$(stored_setting RarFilesize)\", expected 30"
  [ -z "$(program_stderr)" ] || fail "the program wrote to stderr: $(program_stderr)"
  start_program session-end-failing
  type_into "$size_box_x" "$size_box_y" abc
  end_session
  wait_for_exit 0
  [ "$(stored_setting RarFilesize)" = 30 ] || fail "a failed save stored \"$(stored_setting RarFilesize)\""
  if driver_can session_end_report; then
    [ "$(program_stderr)" = "korvanta: 'abc' is not a valid integer value." ] ||
      fail "the program wrote \"$(program_stderr)\" to stderr"
  fi
}

# A stored position off the screen (a monitor unplugged, a resolution lowered, settings from
# another machine): the window opens wholly on the screen, moved the least distance, which
# puts a window far to the top-left into the corner. The store keeps the stored values until
# the close, which stores where the window stands.
step_stored_position_off_screen() {
  local left top x y
  screen_size
  for position in "100 1000" "3000 3000" "-2000 -2000"; do
    read -r left top <<<"$position"
    store_settings 15 3000 2 "$top" "$left"
    start_program off-screen
    frame_geometry "$app_window"
    x=$(clamp "$left" $((screen_w - frame_w))) y=$(clamp "$top" $((screen_h - frame_h)))
    expect_frame_at "$x" "$y"
    [ "$(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop)" = "$left,$top" ] ||
      fail "the start rewrote the stored position $left,$top"
    close_with_alt_s
    [ "$(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop)" = "$x,$y" ] ||
      fail "the close stored $(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop), expected $x,$y"
  done
}
clamp() { # value highest: the value within 0 and highest
  local v=$1
  [ "$v" -gt "$2" ] && v=$2
  [ "$v" -lt 0 ] && v=0
  echo "$v"
}

# Scaled screens, each as its driver names them (driver_scales): for the Qt program as KDE and
# many users scale Qt programs (QT_SCALE_FACTOR, also fractional; QT_SCREEN_SCALE_FACTORS for all
# screens or per screen by name, Xvfb naming its one "screen") and as GNOME, Cinnamon, MATE and
# Xfce scale the desktop (Xft.dpi, from which Qt takes its factor where no variable is set); for
# korvanta.exe as Windows scales the desktop (its DPI, LogPixels). A scale VARIABLE=VALUE goes
# into the program's environment; Xft.dpi and LogPixels are the desktop's (desktop_dpi). Where the
# driver tells the icon's sizes (icon_sizes), the whole window grows by the factor, layout and
# all, and offers its icon in the sizes a window manager draws at twice the pixels. The first
# start stands centred by the frame, and the window stands where it was left across three
# restarts; the store holds device pixels. The log shows where the window stood at each start.
step_scaled_positions() {
  local scaling factor restart variables client icons
  for scaling in $driver_scales; do
    variables=()
    case $scaling in
      Xft.dpi=* | LogPixels=*)
        desktop_dpi "${scaling#*=}"
        factor=$(awk -v dpi="${scaling#*=}" 'BEGIN { print dpi / 96 }')
        ;;
      *) variables=("$scaling") factor=${scaling##*=} ;;
    esac
    reset_settings
    start_program "scaled" "${variables[@]}"
    if driver_can icon_sizes; then
      client=$(awk -v f="$factor" -v w="$main_client_w" -v h="$main_client_h" \
        'BEGIN { printf "%dx%d", int(w * f + 0.5), int(h * f + 0.5) }')
      client_size "$app_window"
      [ "${win_w}x$win_h" = "$client" ] ||
        fail "the main window at $scaling is ${win_w}x$win_h, expected $client ($factor times ${main_client_w}x$main_client_h)"
      # Qt hands each image of the icon over at the factor's size, up to the largest it has.
      icons=" $(window_icon_sizes "$app_window" | tr '\n' ' ')"
      [[ $icons == *" 64 "* ]] || fail "the window icon at $scaling comes in${icons}only"
      [ "$factor" != 2 ] || [[ $icons == *" 32 "*" 48 "*" 64 "* ]] ||
        fail "the window icon at $scaling comes in${icons}only, not in 32, 48 and 64"
      log "$scaling: client $client, icon in${icons% }"
    fi
    expect_centred "$app_window" "the main window at $scaling"
    log "$scaling: first start framed ${frame_w}x$frame_h at $frame_x,$frame_y, centred"
    move_window "$app_window" 101 151
    poll "the window to move" frame_at 101 151
    close_with_alt_s
    for restart in 1 2 3; do
      start_program "scaled-$restart" "${variables[@]}"
      frame_at 101 151 || fail "restart $restart at $scaling: frame at $frame_x,$frame_y, expected 101,151"
      log "$scaling: restart $restart at $frame_x,$frame_y"
      close_with_alt_s
    done
    [ "$(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop)" = 101,151 ] ||
      fail "$scaling stored $(stored_setting MainWindowPosLeft),$(stored_setting MainWindowPosTop)"
  done
  desktop_dpi 96
  reset_settings
}

# ---------------------------------------------------------------------------------------------
# The post dialog, where the front-end has it (post_dialog). Its figures are korvanta-calc's
# ($korvanta_calc, the build's own) for the same inputs: the par2 command it copies is compared
# with the one korvanta-calc prints.

post_dialog_title=${post_dialog_title:-Post plannen}
post_dialog_closed() { [ -z "$(find_window "$post_dialog_title")" ]; }

# The par2 command that korvanta-calc prints for a post: unquoted as the shell reads it, or as
# it is where korvanta-calc.exe prints it for cmd.
calc_par2_command() { # post-size redundancy name size unit lines
  calc_command par2_command "$@"
}
calc_command() { # field post-size redundancy name size unit lines
  local field=$1 value="" line
  shift
  [ -f "$korvanta_calc" ] || fail "no korvanta-calc to compare with: set KORVANTA_CALC"
  line=$(run_calc --post "$1" --redundancy "$2" --name "$3" --commands "$4" "$5" "$6" 2>/dev/null |
    grep "^$field=")
  case $line in
    "$field='"*) eval "value=${line#"$field="}" ;;
    *) value=${line#"$field="} ;;
  esac
  printf '%s\n' "$value"
}

# Alt+P opens the dialog with the focus in the size box. The keyboard's way through it: the size,
# its unit, the two picks, the name, the redundancy, the recovery tool, the rar command and its
# copy button, the recovery tool's command and its copy button, which Space presses, then Nyuu's
# command and its copy button.
# A key press right after a start may come before the program takes keys (Wine): press again
# until the dialog shows, within the deadline.
open_post_dialog() {
  local end=$((SECONDS + deadline_s))
  focus_window "$app_window"
  keys alt+p
  until post_window=$(find_window "$post_dialog_title") && [ -n "$post_window" ] &&
    window_ready "$post_window"; do
    [ "$SECONDS" -lt "$end" ] || fail "Alt+P opened no \"$post_dialog_title\""
    sleep 1
    [ -n "$(find_window "$post_dialog_title")" ] || { focus_window "$app_window"; keys alt+p; }
  done
  focus_window "$post_window"
}
copy_post_par2_command() { # [advice]: from the size box, past the advice's button when it shows
  mark_clipboard
  [ "${1:-}" = advice ] && keys Tab
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
  poll "the par2 command to be copied" clipboard_changed
}
copy_post_plan() { # into $plan, its lines as the clipboard has them
  mark_clipboard
  keys alt+k
  poll "the plan to be copied" clipboard_changed
  plan=$(clipboard | tr -d '\r')
}
close_post_dialog() {
  keys Escape
  poll "the post dialog to close" post_dialog_closed
  focus_window "$app_window"
}

# A post typed in the dialog: the copied par2 command is korvanta-calc's. At 15 MB and 3000 lines
# 20 GB is 55925 PAR2 blocks, beyond par2's limit: the command carries par2's block of two whole
# articles, as korvanta-calc advises. The values come back after a restart. It starts from the
# defaults, whatever the steps before it stored (some of which a driver skips).
step_post_dialog() {
  reset_settings
  start_program post
  open_post_dialog
  keys ctrl+a
  type_text 20
  keys Tab Tab Tab Tab ctrl+a
  type_text holiday
  keys Tab ctrl+a
  type_text 5
  keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  copy_post_par2_command
  local expected
  expected=$(calc_par2_command 20GB 5 holiday 15 MB 3000)
  [[ $expected == *" -s768000 "* ]] || fail "korvanta-calc's command is not in blocks of two articles: $expected"
  clipboard_is "$expected" || fail "the dialog copied \"$(clipboard)\", korvanta-calc prints \"$expected\""
  close_post_dialog
  expect_running
  close_with_alt_s
  [ "$(stored_setting PostSizeType)" = 3 ] && [ "$(stored_setting Redundancy)" = 5 ] ||
    fail "stored unit $(stored_setting PostSizeType) and redundancy $(stored_setting Redundancy), expected 3 and 5"
  start_program post-again
  open_post_dialog
  copy_post_par2_command
  clipboard_is "$expected" || fail "after a restart the dialog copied \"$(clipboard)\", expected \"$expected\""
  close_post_dialog
  close_with_alt_s
}

# The recovery tool chosen (the list's next, ParPar, by the arrow key): its command is copied as
# korvanta-calc prints it (parpar_command), Nyuu's beside it (nyuu_command), and the choice is
# stored as RecoveryTool.
step_post_recovery_tool() {
  reset_settings
  start_program post-tool
  open_post_dialog
  keys Tab Tab Tab Tab Tab Tab Down
  mark_clipboard
  keys Tab Tab Tab Tab space
  poll "the ParPar command to be copied" clipboard_changed
  local expected
  expected=$(calc_command parpar_command 4GB 10 post 15 MB 3000)
  clipboard_is "$expected" || fail "the dialog copied \"$(clipboard)\", korvanta-calc prints \"$expected\""
  mark_clipboard
  keys Tab Tab space
  poll "the nyuu command to be copied" clipboard_changed
  expected=$(calc_command nyuu_command 4GB 10 post 15 MB 3000)
  clipboard_is "$expected" || fail "the dialog copied \"$(clipboard)\", korvanta-calc prints \"$expected\""
  close_post_dialog
  close_with_alt_s
  [ "$(stored_setting RecoveryTool)" = 1 ] || fail "stored RecoveryTool $(stored_setting RecoveryTool), expected 1"
  reset_settings
}

# "4.7GB" typed in the size box is read with its unit, as korvanta-calc reads --post, and Copy
# plan (Alt+K) copies the whole plan as shown, with korvanta-calc's par2 command. Opened again
# (a mnemonic may have taken the focus to its button), "4,700" is red with korvanta-calc's words
# for it; Tab leaves the red box for the unit list, where Up picks MB, and the plan copied has
# the reason under its input and "---" for the par2 command.
step_post_dialog_reasons_and_copy_plan() {
  reset_settings
  start_program post-reasons
  open_post_dialog
  keys ctrl+a
  type_text 4.7GB
  local plan expected
  copy_post_plan
  expected=$(calc_par2_command 4.7GB 10 post 15 MB 3000)
  [ "$(sed -n 1p <<<"$plan")" = "Grootte van de post: 4.7GB" ] &&
    [ "$(sed -n 2p <<<"$plan")" = "Naam: post" ] &&
    grep -qxF "par2: $expected" <<<"$plan" || fail "the plan of 4.7GB: $plan; korvanta-calc: $expected"
  close_post_dialog
  open_post_dialog
  keys ctrl+a
  type_text 4,700
  keys Tab Up
  copy_post_plan
  [ "$(sed -n 1p <<<"$plan")" = "Grootte van de post: 4,700 MB" ] &&
    [ "$(sed -n 2p <<<"$plan")" = "'4,700 MB' is dubbelzinnig: schrijf '4.700 MB' voor decimalen of '4700 MB' voor duizendtallen" ] &&
    grep -qxF "par2: ---" <<<"$plan" || fail "the plan of a red size box: $plan"
  close_post_dialog
  close_with_alt_s
}

# A drop, as from a file manager: a folder dropped on the main window opens the post dialog with
# its sum and its name, which the copied par2 command shows as korvanta-calc's for that sum and
# name; two files dropped on the dialog then take their place. The files are sparse (they take no
# room) and their sums lie on either side of two articles a PAR2 block, so the commands tell the
# sums apart.
step_drop() {
  reset_settings
  local files="$work/drop" expected
  rm -rf "$files"
  mkdir -p "$files/Holiday/inner"
  truncate -s 10G "$files/Holiday/one"
  truncate -s 10000000000 "$files/Holiday/inner/two"
  truncate -s 30G "$files/extra"
  truncate -s 7 "$files/notes"
  start_program drop
  drop_files "$app_window" $((main_client_w / 2)) $((main_client_h / 2)) "$files/Holiday"
  post_window=$(wait_for_window "$post_dialog_title")
  focus_window "$post_window"
  expected=$(calc_par2_command 20737418240 10 Holiday 15 MB 3000)
  [[ $expected == *" -s768000 "* ]] || fail "korvanta-calc's command is not in blocks of two articles: $expected"
  copy_post_par2_command
  clipboard_is "$expected" || fail "after the folder's drop the dialog copied \"$(clipboard)\", expected \"$expected\""
  keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  client_size "$post_window"
  drop_files "$post_window" $((win_w / 2)) $((win_h / 2)) "$files/extra" "$files/notes"
  expected=$(calc_par2_command 32212254727 10 extra 15 MB 3000)
  [[ $expected == *" -s1152000 "* ]] || fail "korvanta-calc's command is not in blocks of three articles: $expected"
  copy_post_par2_command
  clipboard_is "$expected" || fail "after the files' drop the dialog copied \"$(clipboard)\", expected \"$expected\""
  close_post_dialog
  expect_running
  close_with_alt_s
  rm -rf "$files"
}

# A folder on a slow file system, as on a busy network share: a FUSE file system of the test's
# own (SlowFolder.cpp, built on first use) with 100 folders of 100 folders of 100 files, each
# look-up waiting a moment, so that its walk takes many minutes on every driver while nothing is
# made on disk. It is mounted outside the run's folder, which the runner removes whole, and goes
# with the run at the latest.
slow_folder="" slow_folder_pid=""
mount_slow_folder() {
  if [ ! -x "$work/slow-folder" ]; then
    # shellcheck disable=SC2046 # pkg-config's words are the compiler's arguments
    c++ -std=c++20 -O1 -o "$work/slow-folder" "$here/SlowFolder.cpp" $(pkg-config --cflags --libs fuse3) \
      2>"$work/slow-folder.err" || fail "cannot build the slow folder: $(cat "$work/slow-folder.err")"
  fi
  slow_folder=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-slow.XXXXXX")
  "$work/slow-folder" "$slow_folder" 100 2 200 2>"$work/slow-folder.err" &
  slow_folder_pid=$!
  poll "the slow folder to be mounted or refused" slow_folder_settled
  mountpoint -q "$slow_folder"
}
# Mounted, or the file system gone: a machine may have /dev/fuse and still refuse the mount.
slow_folder_settled() { mountpoint -q "$slow_folder" || ! kill -0 "$slow_folder_pid" 2>/dev/null; }
unmount_slow_folder() {
  fusermount3 -u -z "$slow_folder"
  wait "$slow_folder_pid" || fail "the slow folder ended badly: $(cat "$work/slow-folder.err")"
}
post_text_is() { # field pattern
  # shellcheck disable=SC2053 # the expected text is a pattern
  [[ $(post_text "$1") == $2 ]]
}

# A walk stopped: the slow folder dropped on the post dialog counts until the line beside the
# picks shows its count (from half a second on); Esc stops it, the line says so, and the dialog
# stays open with the size and the name as before the drop, as its plan copied shows. A second
# Esc closes the dialog.
step_stop_a_walk() {
  if [ ! -c /dev/fuse ]; then
    log "$current_step: skipped, no FUSE here (/dev/fuse) for the slow folder"
    return 0
  fi
  reset_settings
  local post_texts_env=() plan before
  prepare_post_texts
  if ! mount_slow_folder; then
    log "$current_step: skipped, FUSE refused the slow folder here: $(cat "$work/slow-folder.err")"
    rmdir "$slow_folder" 2>/dev/null
    return 0
  fi
  start_program stop-walk "${post_texts_env[@]}"
  open_post_dialog
  copy_post_plan
  before=$plan
  client_size "$post_window"
  drop_files "$post_window" $((win_w / 2)) $((win_h / 2)) "$slow_folder"
  focus_window "$post_window"
  poll "the walk's count to show" post_text_is LPostPick "Tellen: * bestand*, * byte* tot nu toe"
  keys Escape
  poll "the walk to stop" post_text_is LPostPick "Tellen gestopt na * bestand*; de invoer is ongewijzigd."
  log "$current_step: $(post_text LPostPick)"
  [ -n "$(find_window "$post_dialog_title")" ] || fail "Esc closed the dialog during the walk"
  copy_post_plan
  [ "$plan" = "$before" ] || fail "after the stop the dialog's plan is: $plan; before the drop: $before"
  close_post_dialog
  expect_running
  close_with_alt_s
  unmount_slow_folder
}

# A file of an older Korvanta, with the five values only: they load as before, and the dialog
# opens with its defaults (4 GB, the name "post", 10 %) over the stored 5000 KB at 4000 lines.
step_post_dialog_over_an_older_file() {
  reset_settings
  store_settings 5000 4000 1 100 150
  start_program post-old-file
  keys alt+b
  expect_results 5120000 512000
  open_post_dialog
  copy_post_par2_command
  local expected
  expected=$(calc_par2_command 4GB 10 post 5000 KB 4000)
  clipboard_is "$expected" || fail "the dialog copied \"$(clipboard)\", korvanta-calc prints \"$expected\""
  close_post_dialog
  close_with_alt_s
  reset_settings
}

# A figure as a Dutch user reads it: 7.650.410.502; a count with its noun in the form the count
# takes.
grouped() { # number
  local digits=$1 out=""
  while [ ${#digits} -gt 3 ]; do
    out=".${digits: -3}$out"
    digits=${digits:0:${#digits}-3}
  done
  printf '%s\n' "$digits$out"
}
counted() { # count singular plural
  if [ "$1" = 1 ]; then printf '1 %s\n' "$2"; else printf '%s %s\n' "$(grouped "$1")" "$3"; fi
}
expect_post_text() { # field expected (the whole text, or *part* as a pattern)
  local shown
  shown=$(post_text "$1")
  # shellcheck disable=SC2053 # the expected text may be a pattern
  [[ $shown == $2 ]] || fail "$1 shows \"$shown\", expected \"$2\""
}
# korvanta-calc's fields for a post, set as shell variables (par2_command, upload_bytes, ...):
# sh's quoted values, or cmd's as they are (korvanta-calc.exe).
calc_post_fields() { # post-size redundancy name size unit lines
  local line
  while IFS= read -r line; do
    line=${line%$'\r'}
    case $line in
      *"='"*) eval "$line" ;;
      *) printf -v "${line%%=*}" '%s' "${line#*=}" ;;
    esac
  done < <(run_calc --post "$1" --redundancy "$2" --name "$3" --commands "$4" "$5" "$6" 2>/dev/null |
    grep -E '^(par2_command|par2_source_blocks|recovery_files|recovery_blocks|par2_bytes|upload_articles|upload_bytes|upload_wire_bytes)=')
}

# From the size box: a size, its unit (the key of its first letter) and a redundancy typed, the
# par2 command copied (past the advice's button where the post shows one) and compared with
# korvanta-calc's for the post at 10 KB and 1 line, whose fields it sets (calc_post_fields).
type_post_and_compare() { # size unit-key redundancy post-size [advice]
  keys ctrl+a
  type_text "$1"
  keys Tab "$2" Tab Tab Tab Tab ctrl+a
  type_text "$3"
  keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  copy_post_par2_command "${5:-}"
  calc_post_fields "$4" "$3" post 10 KB 1
  clipboard_is "$par2_command" || fail "the dialog copied \"$(clipboard)\", korvanta-calc prints \"$par2_command\""
}

# The figures the dialog shows, against korvanta-calc's. 10 KB RAR files at 1 line and a post of
# 5 MB at 3 % are 40960 PAR2 blocks of one article, beyond par2's limit: the par2 command takes
# blocks of 2 articles, and the dialog shows the count par2 then sees, not in red, says what a
# lost article costs and names the block of the command in its top line. The upload is what the
# server receives (korvanta-calc's upload_wire_bytes), the payload beside it. A post of 100 bytes
# is one RAR file, said without "the last one", and one recovery file of one block. Where the
# driver cannot read the fields (post_texts), the copied command alone is compared.
step_post_figures() {
  reset_settings
  store_settings 10 1 1 100 150
  local post_texts_env=()
  prepare_post_texts
  start_program post-figures "${post_texts_env[@]}"
  keys alt+b
  expect_results 10240 128
  open_post_dialog
  local par2_command par2_source_blocks recovery_files recovery_blocks par2_bytes
  local upload_articles upload_bytes upload_wire_bytes
  type_post_and_compare 5 m 3 5MB advice
  [[ $par2_command == *" -s256 "* ]] || fail "korvanta-calc's command is not in blocks of two articles: $par2_command"
  if driver_can post_texts; then
    expect_post_text LPostPar2Blocks "$(grouped "$par2_source_blocks")"
    expect_post_text LPostVolume "*PAR2 blocks van 256 bytes (2 artikelen van 128 bytes)"
    expect_post_text LPostPar2Advice "De par2 opdracht neemt PAR2 blocks van 2 hele artikelen*vanaf 2 yEnc lines per artikel (servers nemen er hoogstens * aan)."
    expect_post_text LPostUpload "$(counted "$upload_articles" artikel artikelen), $(grouped "$upload_wire_bytes") bytes (*) over de lijn; inhoud $(grouped "$upload_bytes") bytes (*)"
  fi
  # From the copy button back to the size box, past the advice's button: 100 bytes at 100 %.
  keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
  type_post_and_compare 100 b 100 100B
  if driver_can post_texts; then
    [ "$recovery_files $recovery_blocks" = "1 1" ] || fail "korvanta-calc plans $recovery_files recovery files of $recovery_blocks blocks"
    expect_post_text LPostRarFiles "1 bestand van 100 bytes"
    expect_post_text LPostRecovery "1 bestand, 1 block, $(grouped "$par2_bytes") bytes"
    expect_post_text LPostUpload "$(counted "$upload_articles" artikel artikelen), $(grouped "$upload_wire_bytes") bytes over de lijn; inhoud $(grouped "$upload_bytes") bytes"
  fi
  close_post_dialog
  close_with_alt_s
  reset_settings
}

# The advice one step away, the dialog open beside the window (where windows have a place). 15 GB
# at 15 MB and 3000 lines is 41944 PAR2 blocks of one article; from 3840 lines one article a block
# fits: the advice's button, after the recovery tool in the Tab order, puts 3840 in the window's
# line box and calculates, and the dialog, still open, copies korvanta-calc's plan for 3840 lines.
# 1 TB in 15 MB RAR files is more files than par2's limit at any line count: the button then puts
# the smallest desired size that fits (33 MB) in the window. A size typed in the window and
# Bereken reach the open dialog too.
step_post_advice() {
  reset_settings
  start_program post-advice
  open_post_dialog
  if driver_can window_position; then
    frame_geometry "$app_window"
    local main_left=$frame_x main_right=$((frame_x + frame_w))
    frame_geometry "$post_window"
    [ "$frame_x" -ge "$main_right" ] || [ $((frame_x + frame_w)) -le "$main_left" ] ||
      fail "the post dialog ($frame_x+$frame_w) stands over the main window ($main_left to $main_right)"
  fi
  keys ctrl+a
  type_text 15GB
  keys Tab Tab Tab Tab Tab Tab Tab space
  expect_results 15728640 491520
  expect_plan_par2 "$(calc_par2_command 15GB 10 post 15 MB 3840)"
  close_post_dialog
  # Back to the 3000 lines that the advice took from the window.
  type_into "$lines_box_x" "$lines_box_y" 3000
  open_post_dialog
  keys ctrl+a
  type_text 1TB
  keys Tab Tab Tab Tab Tab Tab Tab space
  expect_results 34560000 384000
  expect_plan_par2 "$(calc_par2_command 1TB 10 post 33 MB 3000)"
  type_into "$size_box_x" "$size_box_y" 50
  keys alt+b
  expect_results 52608000 384000
  expect_plan_par2 "$(calc_par2_command 1TB 10 post 50 MB 3000)"
  close_post_dialog
  close_with_alt_s
  [ "$(stored_setting RarFilesize)" = 50 ] && [ "$(stored_setting yEncLines)" = 3000 ] ||
    fail "stored $(stored_setting RarFilesize) at $(stored_setting yEncLines) lines, expected 50 at 3000"
  reset_settings
}
# The open dialog's plan, copied with Alt+K, has the recovery line EXPECTED.
expect_plan_par2() { # expected
  local plan
  [ -n "$(find_window "$post_dialog_title")" ] || fail "the post dialog closed"
  focus_window "$post_window"
  copy_post_plan
  grep -qxF "par2: $1" <<<"$plan" || fail "the dialog's plan: $plan; korvanta-calc: $1"
}

# A stored post value with a TAB in it (the store edited by hand), which the store refuses to
# write back: the dialog shows the default name, the window closes on Alt+S as ever, and the
# values after the name are written, a redundancy changed in the dialog among them.
step_stored_text_with_a_tab() {
  reset_settings
  store_settings 15 3000 2 100 150
  store_text PostName "$(printf 'my\tpost')"
  start_program stored-tab
  open_post_dialog
  keys Tab Tab Tab Tab Tab ctrl+a
  type_text 25
  close_post_dialog
  close_with_alt_s
  [ "$(stored_setting Redundancy)" = 25 ] || fail "stored redundancy $(stored_setting Redundancy), expected 25"
  [ "$(stored_text PostName)" = post ] || fail "stored name \"$(stored_text PostName)\", expected post"
  reset_settings
}

# A German user: a first start in German, where the captions' Alt keys are German ones
# ("&Effizienteste Einstellungen berechnen"), the layout that of every language, the Info dialog
# titled and sized as in Dutch, the post dialog (where the front-end has it) titled in German and
# copying korvanta-calc's command; Alt+S ("&Schließen") closes.
step_german_user() {
  reset_settings
  start_program_in de german
  client_size "$app_window"
  [ "$win_w" -eq "$main_client_w" ] && [ "$win_h" -eq "$main_client_h" ] ||
    fail "German client area ${win_w}x${win_h}, expected ${main_client_w}x$main_client_h"
  expect_title "$app_window" Korvanta
  keys alt+e
  expect_results 15744000 384000
  open_and_close_info_dialog alt+i
  if driver_can post_dialog; then
    local post_dialog_title="Post planen"
    open_post_dialog
    copy_post_par2_command
    clipboard_is "$(calc_par2_command 4GB 10 post 15 MB 3000)" ||
      fail "the German post dialog copied \"$(clipboard)\""
    close_post_dialog
  fi
  close_with_alt_s
}

# What a step needs beyond what every driver offers; the runner skips it, saying so, where the
# driver lacks it.
declare -A step_needs=(
  [step_wheel_turns_only_the_focused_box]=wheel_steps_from_text
  [step_wayland_session_takes_x11]=platform_choice
  [step_scaled_positions]=scaled_desktops
  [step_stored_position_off_screen]=window_position
  [step_post_dialog]=post_dialog
  [step_post_dialog_over_an_older_file]=post_dialog
  [step_post_recovery_tool]=post_dialog
  [step_post_dialog_reasons_and_copy_plan]=post_dialog
  [step_post_figures]=post_dialog
  [step_drop]=post_dialog
  [step_stop_a_walk]=post_texts
  [step_stored_text_with_a_tab]=post_dialog
  [step_post_advice]=post_dialog
)

# The steps under a window manager, as every user has one.
steps=(
  step_first_start
  step_calculate_and_copy
  step_info_dialog
  step_info_links
  step_help_page
  step_enter_clicks_the_focused_button
  step_wheel_turns_only_the_focused_box
  step_close_refused_with_bad_size
  step_line_count_outside_the_range
  step_close_with_alt_s
  step_settings_survive_restart
  step_command_after_close_does_nothing
  step_wayland_session_takes_x11
  step_keyboard_only
  step_stored_position_off_screen
  step_scaled_positions
  step_session_end_saves
  step_post_dialog
  step_post_dialog_over_an_older_file
  step_post_recovery_tool
  step_post_dialog_reasons_and_copy_plan
  step_post_figures
  step_drop
  step_stop_a_walk
  step_stored_text_with_a_tab
  step_post_advice
  step_german_user
)

# Without a window manager there is no frame and nobody to answer the program's question for
# one: the first start must neither wait for an answer nor place the window otherwise.
bare_steps=(
  step_first_start
  step_close_with_alt_s
)
