# The page's driver of the end-to-end scenarios (scenarios.sh): the built page in Debian's
# Chromium, headless, through one long-lived browser process (tests/web/e2e-browser.js) that
# takes the driver's requests over a pipe and answers each. Sourced by korvanta-e2e.sh, which
# sets program to the page's index.html.
#
# The page in the terms of a desktop program:
#   - a start is a visit in a new tab; the close is the form's own (Sluiten), after which the
#     page shows that it is closed, or the tab's; the page's "standard error" is what it reports
#     as errors on the console and what it raises;
#   - the windows are the form (the main window, titled as the page) and the open dialogs
#     (titled by their names: Info, and the error box Korvanta); a window's client area is its
#     element's box, and points are relative to its top-left;
#   - the keys, the typing and the clicks are the browser's own input events (the DevTools
#     protocol), the clipboard is the browser's, read back through the Clipboard API;
#   - the store is the page's localStorage; a restart keeps it, as a browser does;
#   - the addresses opened are those that the page asks to open in another tab (no name
#     resolves, so they go nowhere).
# A page has no frame, no place on a screen and no window manager: has_window_manager is false,
# and the driver offers no window_position. The post dialog (post_dialog) is compared with
# korvanta-calc over the same core in WebAssembly, run in node (run_calc).
# shellcheck disable=SC2034 # the layout and the capabilities are read by scenarios.sh

driver_capabilities="post_dialog post_texts"

# The scenarios are a Dutch user's: the browser asks for Dutch.
page_languages="nl-NL,nl"

# ---------------------------------------------------------------------------------------------
# The layout: the form and the Info dialog as the page lays them out (web/korvanta.css) at
# Chromium's default zoom, in CSS pixels relative to the form's or the dialog's top-left. The copy
# buttons (26 x 24) stand at 370,181 and 370,211, the size and line count boxes at 234,45 and
# 234,75; the steps click the buttons' middles and the left part of the boxes' text fields.
main_client_w=414 main_client_h=314
info_client_w=388 info_client_h=303
copy_rar_x=$((370 + 13)) copy_rar_y=$((181 + 12))
copy_par_x=$((370 + 13)) copy_par_y=$((211 + 12))
size_box_x=$((234 + 15)) size_box_y=$((45 + 12))
lines_box_x=$((234 + 15)) lines_box_y=$((75 + 12))
# The Info dialog's links: the web site at 81,223, the e-mail address at 71,202, 15 high.
info_site_x=$((81 + 10)) info_site_y=$((223 + 7))
info_mail_x=$((71 + 10)) info_mail_y=$((202 + 7))

# ---------------------------------------------------------------------------------------------
# The browser process.

browser_pid=""
xvfb_pid=""
app_name=""
app_window=FmMain

# One request, its words separated by tabs; prints the answer's text. An error answer is
# reported on standard error and fails the request.
browser() { # request word...
  local IFS=$'\t' answer
  printf '%s\n' "$*" >&"$to_browser"
  if ! read -r -t "$deadline_s" answer <&"$from_browser"; then
    printf 'e2e: the browser did not answer "%s"\n' "$*" >&2
    return 1
  fi
  case $answer in
    "ok "*)
      answer=$(printf '%b' "${answer#ok }")
      [ -z "$answer" ] || printf '%s\n' "$answer"
      ;;
    *)
      printf 'e2e: the browser: %s\n' "${answer#error }" >&2
      return 1
      ;;
  esac
}

prepare_environment() { mkdir -p "$work/profile"; }

# The browser is started once; the profile lasts for the run, as a user's does.
prepare_platform() {
  local here_web
  here_web=$(realpath "$here/../web")
  mkfifo "$work/to-browser" "$work/from-browser"
  node "$here_web/e2e-browser.js" "$(dirname "$program")" "$work/profile" "$page_languages" \
    <"$work/to-browser" >"$work/from-browser" 2>"$work/browser.err" &
  browser_pid=$!
  exec {to_browser}>"$work/to-browser" {from_browser}<"$work/from-browser"
  local ready
  if ! read -r -t "$deadline_s" ready <&"$from_browser" || [ "$ready" != "ok ready" ]; then
    fail "the browser did not start"
  fi
  log "headless Chromium on the page $program"
}

end_platform() {
  [ -n "$browser_pid" ] || return 0
  { printf 'quit\n' >&"$to_browser"; } 2>/dev/null || true
  exec {to_browser}>&- {from_browser}<&-
  for _ in $(seq 100); do process_gone "$browser_pid" && break; sleep 0.05; done
  stop_pid "$browser_pid"
  browser_pid=""
}

# No X server and no window manager: the browser runs headless.
start_xvfb() { :; }
start_window_manager() { :; }
stop_x() { :; }
has_window_manager() { false; }

reset_settings() { browser reset >/dev/null; }

# ---------------------------------------------------------------------------------------------
# The program.

# The environment means nothing to a page: the browser's languages are the run's.
start_program() { # name [VAR=VALUE...]
  app_name=$1
  browser start "$1" >/dev/null || fail "the page did not start"
}

# The browser asks for the language first, in its country's form.
start_program_in() { # language name
  app_name=$2
  browser start "$2" "$1-${1^^},$1" >/dev/null || fail "the page did not start"
}

program_stderr() { browser stderr; }

process_ended() { [ "$(browser ended)" = 1 ]; }

# A page that closed ended well: what went wrong on the way is on its console.
wait_for_exit() { # expected status
  poll "the page to close" process_ended
  [ "$1" -eq 0 ] || fail "a page has no exit status; expected $1"
}

# The browser closes with the page open.
end_session() { browser close >/dev/null; }

# ---------------------------------------------------------------------------------------------
# Windows.

find_windows() { browser windows "$1"; }
find_window() { find_windows "$1" | head -n1; }

wait_for_window() { # title -> prints the window's id
  local end=$((SECONDS + deadline_s)) id
  until id=$(find_window "$1") && [ -n "$id" ]; do
    [ "$SECONDS" -lt "$end" ] || fail "timed out waiting for the window \"$1\""
    sleep 0.05
  done
  printf '%s\n' "$id"
}

window_title() { browser title "$1"; }
# A dialog takes keys once it is open.
window_ready() { :; }
active_window() { browser active; }
# The tab is the one in front already; a dialog takes the keyboard itself, and the post dialog,
# which stands beside the form, is clicked on its title when the keyboard is elsewhere.
focus_window() { browser activate "$1" >/dev/null; }

client_size() { # window; sets win_w, win_h
  read -r _ _ win_w win_h < <(browser rect "$1")
}
frame_geometry() { # window; sets frame_x, frame_y, frame_w, frame_h
  read -r frame_x frame_y frame_w frame_h < <(browser rect "$1")
}
screen_size() { read -r screen_w screen_h < <(browser viewport); }
centred_position() { echo $(($2 / 2 - $3 / 2)); }
move_window() { fail "a page has no window to move"; }

# ---------------------------------------------------------------------------------------------
# Input.

keys() { browser keys 30 "$@" >/dev/null; }
keys_at_once() { browser keys 0 "$@" >/dev/null; }
type_text() { browser type "$1" >/dev/null; }
click_in() { browser click "$1" "$2" "$3" >/dev/null; }
click_at() { click_in "$app_window" "$@"; }
wheel_at() { fail "the page's boxes take no wheel"; }
# The browser's drag events, as from the desktop, over the real files.
drop_files() { browser drop "$@" >/dev/null || fail "the drop did not reach the page"; }

# ---------------------------------------------------------------------------------------------
# The clipboard, the store, the addresses opened.

clipboard() { browser clipboard; }
post_text() { browser text "$1"; } # a result field of the post dialog, its line breaks as spaces
prepare_post_texts() { post_texts_env=(); }
mark_clipboard() {
  browser mark >/dev/null
  poll "the marker on the clipboard" clipboard_is e2e-marker
}

stored_setting() { browser stored "$1" 2>/dev/null; }
store_settings() { browser store "$@" >/dev/null; } # size lines unit top left
# The requests are words between TABs: a text goes as a JSON string, its TABs escaped.
store_text() { browser storeText "$1" "\"${2//$'\t'/\\t}\"" >/dev/null; } # name text
stored_text() { browser stored "$1" 2>/dev/null; }

opened_addresses() { browser opened; }
# The browser's form of an address: a bare host gets its "/".
address_as_opened() {
  if [[ $1 =~ ^[a-z]+://[^/]+$ ]]; then printf '%s/\n' "$1"; else printf '%s\n' "$1"; fi
}

screenshot() { browser screenshot "$1" >/dev/null; }

# korvanta-calc of the same build ($korvanta_calc: the WebAssembly one, for node).
run_calc() { node "$korvanta_calc" "$@"; }
