# Waiting for things and stopping processes, shared by the end-to-end, soak and installer tests.
# The caller defines fail (reports and exits) and deadline_s (seconds a wait may take).

# poll DESCRIPTION COMMAND...: runs COMMAND until it succeeds; fails the test after the deadline.
poll() {
  local what=$1; shift
  local end=$((SECONDS + deadline_s))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# True once the process is gone or a zombie waiting to be collected.
process_gone() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
  [ "$state" = Z ] || [ "$state" = X ]
}

stop_pid() { # pid: ask it to end, then insist
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do process_gone "$pid" && break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
