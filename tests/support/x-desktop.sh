# An X server and a window manager of a test's own, shared by the end-to-end, soak and installer
# tests. The caller defines work (a private folder), log, poll (processes.sh) and the globals
# xvfb_pid and wm_pid, which these functions set; it stops both processes when it ends.

start_xvfb() {
  # -displayfd picks a free display number and writes it to the descriptor once the server
  # accepts connections, so there is neither a race for a number nor a wait for the socket.
  # -noreset: otherwise the server resets when its last client leaves, and a program started
  # again right after the previous one closed may find no server to connect to.
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  poll "Xvfb to start" grep -q '^[0-9]' "$work/display"
  export DISPLAY=":$(head -n1 "$work/display")"
  log "Xvfb on $DISPLAY"
}

# Openbox with its default configuration, in the private home. It manages windows once it has
# named itself on the root window (_NET_SUPPORTING_WM_CHECK), which it does after taking over
# the screen.
start_window_manager() {
  mkdir -p "$work/home"
  env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$work/wm-config" \
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  poll "openbox to manage the screen" window_manager_named openbox
  log "openbox manages the screen"
}

window_manager_named() { # name
  local check
  check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$check" ] && xprop -id "$check" -notype _NET_WM_NAME 2>/dev/null | grep -qi "\"$1\""
}
