#!/usr/bin/env bash
# Soak test of the real program: random keys and clicks, as a new user might give them, for a
# given time, on a private Xvfb under openbox. The Qt program is driven through the end-to-end
# test's X11 driver, korvanta.exe through its Wine driver (tests/e2e/driver-*.sh).
#
#   korvanta-soak.sh PROGRAM --ping PROBE [--seed N] [--duration SECONDS] [--out DIR]
#
# PROBE is the build's soak-wm-ping (X11) or soak-win-ping (Wine), which asks the program whether
# it still handles its events. The seed (printed; random when not given) fixes the sequence of
# actions, not their timing. Each action is one of:
#   - a key: a letter, a digit, minus, plus, period, comma, Space, Tab, Shift+Tab, Return, Escape,
#     BackSpace, Delete, an arrow, Home, End, Alt+B, Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z, F1, Ctrl+F1
#     (each of these kinds equally likely; a letter or digit drawn among its kind);
#   - a left click at a random point of the main window's client area (Sluiten included);
# with every fifteenth action an Escape, and a pause of 0 to 50 ms after each. The program is
# started again after each clean close (exit status 0).
#
# It fails, and stops at once, on
#   - a crash: the program ends by a signal or with another status than 0, or writes a
#     sanitizer's report or Wine's "Unhandled exception";
#   - a hang: the program does not answer the probe, shows no window within the deadline at
#     start, or has no window left without ending.
# Timing never fails it. Everything it saw goes to DIR (default ./korvanta-soak-SEED): the
# action log (actions.log), the program's own messages, and on a failure a screenshot, the
# program's output, and a backtrace: for the native program from its core dump (when the kernel
# writes cores to the working directory, see /proc/sys/kernel/core_pattern), for a hang from gdb
# attached to the hung process; under the sanitizers their report, under Wine its crash report.
set -euo pipefail

usage="usage: korvanta-soak.sh PROGRAM --ping PROBE [--seed N] [--duration SECONDS] [--out DIR]"
# The end-to-end test's folder, which its drivers know as here.
here=$(realpath "$(dirname "$(realpath "$0")")/../e2e")
program=$(realpath "${1:?$usage}")
shift
ping_tool="" seed="" duration_s=60 out=""
while [ $# -gt 0 ]; do
  case $1 in
    --ping) ping_tool=$(realpath "${2:?$usage}"); shift 2 ;;
    --seed) seed=${2:?$usage}; shift 2 ;;
    --duration) duration_s=${2:?$usage}; shift 2 ;;
    --out) out=${2:?$usage}; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[ -n "$ping_tool" ] || { echo "$usage" >&2; exit 2; }
[ -n "$seed" ] || seed=$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')
[[ $seed =~ ^[0-9]+$ ]] || { echo "korvanta-soak: the seed is a whole number" >&2; exit 2; }

# Seconds to wait for a window, the end of the program or an answer to the probe: generous, as
# for the end-to-end test, since CI machines are slow and busy.
case $program in
  *.exe) driver=wine deadline_s=60 ;;
  *) driver=x11 deadline_s=20 ;;
esac
readonly driver deadline_s

out=$(realpath -m "${out:-$PWD/korvanta-soak-$seed}")
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-soak.XXXXXX")
actions_log=$out/actions.log
: >"$actions_log"

log() { printf 'soak: %s\n' "$*"; }

# The figures so far.
now_ms() { local us=${EPOCHREALTIME/[.,]/}; echo $((us / 1000)); }
started_at=$(now_ms)
actions=0 starts=0 clean_closes=0 pings=0
elapsed() { # seconds since the start, to the millisecond
  local ms=$(($(now_ms) - started_at))
  printf "%d.%03d" $((ms / 1000)) $((ms % 1000))
}
figures() {
  local seconds
  seconds=$(elapsed)
  printf 'soak: %s (%s) seed %s: %d actions in %s s (%s actions/s), %d starts, %d clean closes, %d probes answered\n' \
    "${program##*/}" "$driver" "$seed" "$actions" "$seconds" \
    "$(echo "$actions $seconds" | awk '{printf "%.1f", ($2 > 0 ? $1 / $2 : 0)}')" \
    "$starts" "$clean_closes" "$pings"
}

note() { printf '%8d %9s  %s\n' "$actions" "$(elapsed)" "$*" >>"$actions_log"; }

# The drivers call fail when a wait runs out: the program showed no window, or did not end.
fail() { failed hang "$*"; }

# failed KIND MESSAGE: keeps what shows the failure next to the log and stops.
failed() {
  local kind=$1 message=$2
  if [ "$BASHPID" != "$$" ]; then
    # In a command substitution (the driver waiting for a window), which can neither collect
    # the program nor stop the run: the main shell reports it as it ends (on_exit).
    printf '%s\n%s\n' "$kind" "$message" >"$work/failure"
    exit 1
  fi
  trap - EXIT INT TERM
  if [ -n "$app_pid" ] && process_ended "$app_pid"; then
    collect_end
    [ "$end_status" -ne 0 ] && kind=crash && message="$message; $(describe_status "$end_status")"
  fi
  note "FAILED ($kind): $message"
  screenshot "$out/screen.png" 2>/dev/null || true
  for f in "$work"/korvanta-"$app_name".out "$work"/korvanta-"$app_name".err "$work"/wine.err "$work"/ping.err "$work"/openbox.log; do
    [ -s "$f" ] && cp "$f" "$out/"
  done
  if [ "$kind" = hang ] && [ -n "$app_pid" ] && ! process_ended "$app_pid"; then
    hang_backtrace
  fi
  [ "$kind" = crash ] && crash_backtrace
  printf 'soak: FAILED (%s) after %d actions, in start %d: %s\n' "$kind" "$actions" "$starts" "$message" >&2
  printf 'soak: the last actions (all in %s):\n' "$actions_log" >&2
  tail -n 12 "$actions_log" >&2
  for f in "$out"/backtrace.txt "$out"/korvanta-"$app_name".err; do
    [ -s "$f" ] && { printf 'soak: --- %s ---\n' "${f##*/}" >&2; grep -v -e '^\[New LWP' -e '^warning:' -e '^$' "$f" | head -n 60 >&2 || true; }
  done
  figures >&2
  log "seed $seed; what it saw is in $out" >&2
  cleanup
  exit 1
}

describe_status() { # exit status
  if [ "$1" -gt 128 ]; then
    printf 'exit status %d (signal %s)\n' "$1" "$(kill -l $(($1 - 128)) 2>/dev/null || echo $(($1 - 128)))"
  else
    printf 'exit status %d\n' "$1"
  fi
}

# The backtrace of a crash: the sanitizers and Wine print their own into the program's stderr;
# the native program leaves a core dump in this working directory when the kernel writes one.
crash_backtrace() {
  local core
  core=$(ls -t "$out"/core* 2>/dev/null | head -n1 || true)
  if [ -n "$core" ] && command -v gdb >/dev/null; then
    # The program that dumped it, as the core names it (PROGRAM may be a script that runs it).
    local exe
    exe=$(gdb -q -batch -nx -c "$core" 2>/dev/null | sed -n "s/^Core was generated by \`\([^ ']*\).*/\1/p")
    gdb -q -batch -nx -ex 'thread apply all bt' "${exe:-$program}" "$core" >"$out/backtrace.txt" 2>&1 || true
  elif [ "$driver" = x11 ] && ! grep -q -e 'Sanitizer' "$out/korvanta-$app_name.err" 2>/dev/null; then
    log "no core dump: the kernel writes cores to \"$(cat /proc/sys/kernel/core_pattern)\", core size limit $(ulimit -c)" >&2
  fi
}

hang_backtrace() {
  if [ "$driver" = x11 ] && command -v gdb >/dev/null; then
    timeout 120 gdb -q -batch -nx -p "$app_pid" -ex 'thread apply all bt' >"$out/backtrace.txt" 2>&1 || true
  fi
}

# shellcheck source=../support/processes.sh
source "$here/../support/processes.sh"
# shellcheck source=../e2e/driver-x11.sh
source "$here/driver-$driver.sh"

cleanup() {
  trap - EXIT INT TERM
  end_platform || true
  stop_x || true
  rm -rf "$work"
}
on_exit() {
  local status=$?
  if [ -s "$work/failure" ]; then
    local kind message
    { read -r kind; read -r message; } <"$work/failure"
    rm -f "$work/failure"
    failed "$kind" "$message"
  fi
  cleanup
  exit "$status"
}
trap on_exit EXIT INT TERM

# ---------------------------------------------------------------------------------------------
# The program's runs.

# Sets end_status once the program has ended; a sanitizer's or Wine's report counts as a crash
# whatever the status.
collect_end() {
  end_status=0
  wait "$app_pid" || end_status=$?
  app_pid=""
  if [ "$end_status" -eq 0 ] &&
    grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'Unhandled exception' \
      "$work/korvanta-$app_name.err" 2>/dev/null; then
    end_status=1
  fi
}

launch() {
  starts=$((starts + 1))
  # Leaks are no crash, and Qt's libraries leave some at exit.
  start_program "$starts" ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
  client_geometry "$app_window"
  note "start $starts: pid $app_pid, window $app_window, client area ${win_w}x${win_h} at $win_x,$win_y"
}

# After an action: a program that ended cleanly starts again; any other end is a crash.
check_ended() {
  process_ended "$app_pid" || return 0
  collect_end
  [ "$end_status" -eq 0 ] || failed crash "$(describe_status "$end_status")"
  clean_closes=$((clean_closes + 1))
  note "clean close"
  local err="$work/korvanta-$app_name.err"
  if [ -s "$err" ]; then
    { printf -- '--- start %d ---\n' "$starts"; cat "$err"; } >>"$out/program-stderr.log"
  fi
  rm -f "$work/korvanta-$app_name".{out,err}
  launch
}

# The probe: the program answers from its event loop. A window that is gone belongs to a
# program on its way out, which must then end.
probe() {
  local status=0
  if [ "$driver" = wine ]; then
    run_wine "$ping_tool" Korvanta $((deadline_s * 1000)) || status=$?
  else
    ASAN_OPTIONS=detect_leaks=0 "$ping_tool" "$app_window" $((deadline_s * 1000)) 2>>"$work/ping.err" || status=$?
  fi
  case $status in
    0) pings=$((pings + 1)) ;;
    5) failed hang "no answer to the probe within $deadline_s s" ;;
    2) note "no window to probe"; poll "the program without a window to end" process_ended "$app_pid" ;;
    *) failed hang "the probe failed with status $status" ;;
  esac
}

# ---------------------------------------------------------------------------------------------
# The actions.

letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z)
key_kinds=(letter digit minus plus period comma space Tab shift+Tab Return Escape BackSpace Delete
           arrow Home End alt+b ctrl+a ctrl+c ctrl+v ctrl+z F1 ctrl+F1)
arrows=(Left Right Up Down)

# One action, drawn from the seed's sequence; RANDOM is only ever read here, in this shell.
act() {
  actions=$((actions + 1))
  local key=""
  if [ $((actions % 15)) -eq 0 ]; then
    key=Escape
  elif [ $((RANDOM % 10)) -lt 4 ]; then
    local x=$((RANDOM % win_w)) y=$((RANDOM % win_h))
    note "click $x $y"
    xdotool mousemove $((win_x + x)) $((win_y + y)) click 1 2>/dev/null || true
  else
    key=${key_kinds[RANDOM % ${#key_kinds[@]}]}
    case $key in
      letter) key=${letters[RANDOM % 26]} ;;
      digit) key=$((RANDOM % 10)) ;;
      arrow) key=${arrows[RANDOM % 4]} ;;
    esac
  fi
  if [ -n "$key" ]; then
    note "key $key"
    xdotool key "$key" 2>/dev/null || true
  fi
  sleep "0.0$((RANDOM % 6))"
}

# ---------------------------------------------------------------------------------------------

ulimit -c unlimited 2>/dev/null || true
# The program's working directory, where the kernel writes a core dump named by a plain pattern.
cd "$out"
log "seed $seed, $duration_s s, ${program##*/} ($driver); log in $actions_log"
RANDOM=$seed

prepare_environment
start_xvfb
start_window_manager
prepare_platform
if [ "$driver" = wine ]; then
  # A crash is reported on stderr by Wine's debugger, not in a dialog that waits for a click.
  run_wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null ||
    fail "could not switch off Wine's crash dialog"
fi

started_at=$(now_ms)
launch
next_probe=$((SECONDS + 10))
end_at=$((SECONDS + duration_s))
while [ "$SECONDS" -lt "$end_at" ]; do
  act
  check_ended
  if [ "$SECONDS" -ge "$next_probe" ]; then
    probe
    check_ended
    next_probe=$((SECONDS + 10))
  fi
done
probe
check_ended
note "end"
figures
log "no crash, no hang"
