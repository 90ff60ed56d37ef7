# The Wine driver of the end-to-end scenarios (scenarios.sh): korvanta.exe under Wine, in a Wine
# prefix made once per run, on the private Xvfb under openbox. Wine shows the program's windows
# as X11 windows, so the X server, the window manager, the input (xdotool), the clipboard (xclip)
# and the window lookups are the X11 driver's (driver-x11.sh, sourced first); this file replaces
# what differs for a Windows program:
#   - the program is started through Wine, and the settings are the five values under
#     HKCU\Software\Huvelstam\Korvanta in the prefix's real registry (wine reg query);
#   - the frame is the window rectangle as Windows has it (GetWindowRect, read by
#     e2e-wine-probe.exe): the program centres and stores that rectangle, while openbox draws
#     a frame of its own around the client area, 2 pixels thinner on each side than Windows';
#   - a marker put on the X clipboard counts once Windows has it too: Wine holds the Windows
#     clipboard open while it takes in the X clipboard, and a copy button pressed meanwhile
#     would rightly say "Cannot open clipboard";
#   - the addresses opened go through the shell to Wine's winebrowser, which hands them to a
#     stand-in browser listed in the prefix (HKCU\Software\Wine\WineBrowser, Browsers and
#     Mailers) that records them;
#   - the layout in pixels is that of the dialog templates (win/Korvanta.rc) in Wine's dialog
#     font.
# Sourced by korvanta-e2e.sh, which sets wine_probe to e2e-wine-probe.exe.

# shellcheck source=driver-x11.sh
source "$here/driver-x11.sh"

# What this driver offers beyond the common functions (see the X11 driver): windows with a place
# on the screen, which the program stores (window_position), and Windows' scaled desktops, at 125,
# 150 and 200 % (the DPI in the prefix's registry, LogPixels, which Wine reads when a program
# starts). Wine asks for its frame in its own terms (a fixed size, moving and closing only, but
# the window type "normal", not a dialog), there is no windowing system to choose, and the Win32
# combo box's wheel steps from the item selected in its list, not from the text that the up-down
# or the user put in the box. The post dialog (post_dialog), whose figures come from
# korvanta-calc.exe, run under Wine too (run_calc); the texts of its result fields as Windows
# gives them to another program (post_texts, WM_GETTEXT).
driver_capabilities="post_dialog post_texts window_position scaled_desktops"
driver_scales="LogPixels=120 LogPixels=144 LogPixels=192"

wine_bin=/usr/lib/wine
[ -x $wine_bin/wine64 ] || wine_bin=$(dirname "$(command -v wine64 || command -v wine)")
wine=$wine_bin/wine64
[ -x "$wine" ] || wine=$wine_bin/wine
readonly settings_key='HKCU\Software\Huvelstam\Korvanta'

# ---------------------------------------------------------------------------------------------
# The layout: the dialog templates' units in pixels. Wine's "MS Shell Dlg" (Tahoma 8 pt at 96
# DPI) has base units of 6 x 12 pixels: a horizontal unit is 6/4 pixel, a vertical one 12/8.
du_x() { echo $(($1 * 6 / 4)); }
du_y() { echo $(($1 * 12 / 8)); }

main_client_w=342 main_client_h=258
info_client_w=327 info_client_h=231
# The copy icons' middles (at 176,93 and 176,108, 15 x 14 units) and the left part of the boxes'
# text fields (at 128,15 and 128,34), away from their arrows.
copy_rar_x=$(($(du_x 176) + 11)) copy_rar_y=$(($(du_y 93) + 10))
copy_par_x=$(($(du_x 176) + 11)) copy_par_y=$(($(du_y 108) + 10))
size_box_x=$(($(du_x 128) + 15)) size_box_y=$(($(du_y 15) + 10))
lines_box_x=$(($(du_x 128) + 15)) lines_box_y=$(($(du_y 34) + 10))
# The Info dialog's links, at 53,113 (the web site) and 53,98 (the e-mail address).
info_site_x=$(($(du_x 53) + 10)) info_site_y=$(($(du_y 113) + 6))
info_mail_x=$(($(du_x 53) + 10)) info_mail_y=$(($(du_y 98) + 6))

# ---------------------------------------------------------------------------------------------
# The prefix, made once per run on the private display, so that Wine uses its X11 driver.

# The environment of every Wine process: a clean one, as the X11 driver gives the Qt program.
wine_vars=()
wine_env() { env -i "${wine_vars[@]}" "$@"; }
run_wine() { wine_env "$wine" "$@" 2>>"$work/wine.err"; }

prepare_platform() {
  local started=$SECONDS
  # A Dutch user: Wine takes the UI language from the messages locale (scripts/install-deps makes it).
  wine_vars=(PATH="/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 LC_MESSAGES=nl_NL.UTF-8 DISPLAY="$DISPLAY"
             WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
  run_wine wineboot --init >/dev/null || fail "wineboot failed"
  wine_env "$wine_bin/wineserver" -w
  [ -f "$work/prefix/system.reg" ] || fail "no Wine prefix made"
  # The stand-in browser for web and mail addresses alike; an absolute path, so that no real
  # browser on the PATH is ever tried.
  run_wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/bin/xdg-open" /f >/dev/null &&
    run_wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$work/bin/xdg-open" /f >/dev/null ||
    fail "could not register the stand-in browser"
  log "Wine prefix made in $((SECONDS - started)) s"
}

# The prefix's wineserver and what it still runs (the program, winebrowser, the desktop
# process) end with the run; -k acts on this prefix's server only.
end_platform() {
  [ ${#wine_vars[@]} -gt 0 ] && [ -d "$work/prefix" ] && wine_env "$wine_bin/wineserver" -k 2>/dev/null || true
}

run_calc() { run_wine "$korvanta_calc" "$@" | tr -d '\r'; }

reset_settings() { run_wine reg delete "$settings_key" /f >/dev/null 2>&1 || true; }

store_settings() { # size lines unit top left, decimal
  local name value
  for name in RarFilesize yEncLines RarFilesizeType MainWindowPosTop MainWindowPosLeft; do
    value=$1; shift
    run_wine reg add "$settings_key" /v "$name" /t REG_DWORD /d $((value & 0xFFFFFFFF)) /f >/dev/null ||
      fail "could not store $name"
  done
}

store_text() { # name text
  run_wine reg add "$settings_key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null || fail "could not store $1"
}
# A stored value as reg prints it. Once more after the wineserver has gone: a reg started as the
# last program's server shuts down may find no server to read from, and print nothing.
stored_value() { # name
  local printed
  printed=$(run_wine reg query "$settings_key" /v "$1" 2>/dev/null) ||
    { wine_env "$wine_bin/wineserver" -w; printed=$(run_wine reg query "$settings_key" /v "$1" 2>/dev/null); }
  printf '%s\n' "$printed" | tr -d '\r'
}
stored_text() { # name
  stored_value "$1" | sed -n "s/^ *$1 *REG_SZ *\(.*\)\$/\1/p"
}

# Windows' DPI for the programs started from now on: the user's LogPixels, which Wine takes
# before the machine's.
desktop_dpi() { # dpi
  # Once more after the wineserver has gone: a reg started as the last program's server shuts
  # down may find no server to write to.
  local set=(reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f)
  run_wine "${set[@]}" >/dev/null ||
    { wine_env "$wine_bin/wineserver" -w; run_wine "${set[@]}" >/dev/null; } ||
    fail "could not set LogPixels to $1"
}

# Wine's end of the session: every window is asked (WM_QUERYENDSESSION) and told
# (WM_ENDSESSION), as Windows does when the user logs off.
end_session() { run_wine wineboot --end-session >/dev/null; }

# ---------------------------------------------------------------------------------------------
# The program.

# The wine process becomes the program's process (same pid, the window's _NET_WM_PID) and ends
# with its exit code.
start_program() { # name [VAR=VALUE...]
  local name=$1; shift
  app_name=$name
  env -i "${wine_vars[@]}" "$@" "$wine" "$program" >"$work/korvanta-$name.out" 2>"$work/korvanta-$name.err" &
  app_pid=$!
  app_window=$(wait_for_window Korvanta)
  focus_window "$app_window"
}

# Wine takes the UI language from the messages locale (scripts/install-deps makes the German one).
start_program_in() { start_program "$2" LC_MESSAGES="${1}_${1^^}.UTF-8"; }

# ---------------------------------------------------------------------------------------------
# Windows' frame.

frame_geometry() { # window; sets frame_x, frame_y, frame_w, frame_h
  client_geometry "$1"
  local frame
  frame=$(run_wine "$wine_probe" frame "$(window_title "$1")" "$win_x" "$win_y" | tr -d '\r') ||
    fail "Windows knows no window \"$(window_title "$1")\" with its client area at $win_x,$win_y"
  read -r frame_x frame_y frame_w frame_h <<<"$frame"
}

# The client area keeps its place in the frame (Wine asks for static gravity), so the move names
# the client's place.
move_window() { # window x y
  frame_geometry "$1"
  xdotool windowmove "$1" $(($2 + win_x - frame_x)) $(($3 + win_y - frame_y))
}

# Windows centres a dialog of the DS_CENTER style (the Info dialog) itself, by half of what is
# left of the screen; the main window centres itself on its first start by the shared rule, each
# half truncated on its own.
centred_position() { # title screen_size frame_size
  if [ "$1" = Info ]; then
    echo $((($2 - $3) / 2))
  else
    echo $(($2 / 2 - $3 / 2))
  fi
}

# ---------------------------------------------------------------------------------------------
# The clipboard, the settings, the addresses opened.

mark_clipboard() {
  printf 'e2e-marker' | xclip -i -selection clipboard >/dev/null 2>&1
  poll "the marker on the clipboard" clipboard_is e2e-marker
  poll "the marker on the Windows clipboard" windows_clipboard_is e2e-marker
}
# The text of a result field of the post dialog (LPostVolume ...), its control id from the
# dialog template's header; the program needs nothing for it.
prepare_post_texts() { post_texts_env=(); }
post_text() { # field
  local id
  id=$(awk -v name="IDC_${1^^}" '$1 == "#define" && $2 == name { print $3 }' "$here/../../win/Resource.h")
  [ -n "$id" ] || fail "no control $1 in win/Resource.h"
  run_wine "$wine_probe" text "$post_dialog_title" "$id" | tr -d '\r'
}
windows_clipboard_is() { [ "$(run_wine "$wine_probe" clipboard | tr -d '\r')" = "$1" ]; }

# A value of the registry key, in decimal (a REG_DWORD is a signed 32-bit number).
stored_setting() { # name
  local hex
  hex=$(stored_value "$1" | sed -n "s/^ *$1 *REG_DWORD *0x\([0-9a-fA-F]\{1,8\}\)\$/\1/p")
  [ -n "$hex" ] || return 1
  local value=$((16#$hex))
  [ "$value" -ge 2147483648 ] && value=$((value - 4294967296))
  printf '%s\n' "$value"
}

# winebrowser hands on an address in its canonical form: a bare host gains the "/" of its root.
address_as_opened() { # address
  if [[ $1 =~ ^[a-z]+://[^/]+$ ]]; then
    printf '%s/\n' "$1"
  else
    printf '%s\n' "$1"
  fi
}
