#!/usr/bin/env bash
# What `scripts/run` costs a new user: on a fresh Debian (debootstrap, from the suite and mirror
# that apt uses here) in a scratch folder, a clone of one commit runs `scripts/run` as root,
# pinned to two cores, and this prints the seconds from the command to the window mapped on an
# Xvfb of this machine, and the bytes downloaded (the packages in apt's cache, the package lists
# that apt-get update fetched, npm's cache).
#   bench/first-run.sh [COMMIT] [CPUS]    default: HEAD, cpus 0,1 (as taskset -c takes them)
# Needs root and debootstrap. Installs nothing on this machine: everything happens inside the
# scratch folder, which is removed at the end (KORVANTA_FIRST_RUN_KEEP=1 keeps it). A run gets
# KORVANTA_FIRST_RUN_TIMEOUT seconds (1800) to show the window.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
cpus=${2:-0,1}
[ "$(id -u)" -eq 0 ] || { echo "first-run: needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "first-run: needs debootstrap" >&2; exit 2; }

suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
mirror=$({ cat "${sources[@]}" 2>/dev/null || true; } |
         sed -nE 's,^(URIs: |deb )(https?://[^ ]+).*,\2,p' | grep -v security | head -1)
scratch=$(mktemp -d /var/tmp/korvanta-first-run.XXXXXX)
root=$scratch/root
xvfb_pid="" run_pid=""
mounts=()

cleanup() {
  [ -z "$run_pid" ] || kill -- -"$run_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[$i]}" 2>/dev/null || true; done
  # Never remove a folder that still has something of this machine mounted in it.
  if grep -q " $scratch/" /proc/mounts; then
    echo "first-run: $scratch still has mounts; left in place" >&2
  elif [ "${KORVANTA_FIRST_RUN_KEEP:-}" != 1 ]; then
    rm -rf "$scratch"
  fi
}
trap cleanup EXIT

echo "first-run: debootstrap $suite from $mirror" >&2
debootstrap "$suite" "$root" "$mirror" >"$scratch/debootstrap.log" 2>&1 ||
  { tail -5 "$scratch/debootstrap.log" >&2; exit 1; }
# The machine as a user gets it: apt's sources as here, an empty package cache, no services
# started by package scripts inside the folder.
rm -f "$root/etc/apt/sources.list"
for f in "${sources[@]}"; do
  [ ! -f "$f" ] || cp "$f" "$root$f"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Where this machine reaches the internet through a proxy of its own authority, npm there
# trusts it as here.
extra_ca=()
if [ -f "${NODE_EXTRA_CA_CERTS:-}" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$root/etc/extra-ca.pem"
  extra_ca=(NODE_EXTRA_CA_CERTS=/etc/extra-ca.pem)
fi
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
chroot "$root" apt-get clean
git clone -q --no-hardlinks . "$root/root/korvanta"
git -C "$root/root/korvanta" checkout -q "$commit"

mount_into() { # mount_into SOURCE TARGET [OPTIONS...]
  mount "${@:3}" "$1" "$2"
  mounts+=("$2")
}
mount_into proc "$root/proc" -t proc
mount_into /dev "$root/dev" --bind
mount_into devpts "$root/dev/pts" -t devpts
# The X server runs here; the folder sees only its socket.
displayfd=$scratch/display
Xvfb -displayfd 4 -nolisten tcp -screen 0 1280x1024x24 4>"$displayfd" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfd" ] && break; sleep 0.1; done
display=$(cat "$displayfd")
[ -n "$display" ] || { echo "first-run: Xvfb did not start" >&2; exit 1; }
mkdir -p "$root/tmp/.X11-unix"
touch "$root/tmp/.X11-unix/X$display"
mount_into "/tmp/.X11-unix/X$display" "$root/tmp/.X11-unix/X$display" --bind

lists_before=$(du -sb "$root/var/lib/apt/lists" | cut -f1)
echo "first-run: scripts/run of $commit on cpus $cpus, display :$display" >&2
start=$(date +%s.%N)
setsid taskset -c "$cpus" chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin DISPLAY=":$display" "${extra_ca[@]}" \
  bash -c 'cd /root/korvanta && exec scripts/run' >"$scratch/run.log" 2>&1 &
run_pid=$!
built_at="" mapped_at=""
# Bounded: a run that neither ends nor shows its window is a failure, not a figure.
deadline=$((SECONDS + ${KORVANTA_FIRST_RUN_TIMEOUT:-1800}))
while kill -0 "$run_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
  # The build starts once the installs are done.
  [ -n "$built_at" ] || [ ! -d "$root/root/korvanta/build" ] || built_at=$(date +%s.%N)
  if DISPLAY=":$display" xdotool search --onlyvisible --name '^Korvanta$' >/dev/null 2>&1; then
    mapped_at=$(date +%s.%N)
    break
  fi
  sleep 0.2
done
if [ -z "$mapped_at" ]; then
  echo "first-run: no window from scripts/run (ended, or none within the time limit):" >&2
  tail -20 "$scratch/run.log" >&2
  exit 1
fi

packages=$(du -sb "$root/var/cache/apt/archives" | cut -f1)
lists=$(($(du -sb "$root/var/lib/apt/lists" | cut -f1) - lists_before))
npm=0
[ ! -d "$root/root/.npm" ] || npm=$(du -sb "$root/root/.npm" | cut -f1)
debs=$(find "$root/var/cache/apt/archives" -name '*.deb' | wc -l)
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }
echo "commit=$(git rev-parse --short "$commit")"
echo "cpus=$cpus"
echo "seconds_to_window=$(seconds "$start" "$mapped_at")"
echo "seconds_installing=$(seconds "$start" "${built_at:-$mapped_at}")"
echo "seconds_building=$(seconds "${built_at:-$mapped_at}" "$mapped_at")"
echo "packages_downloaded=$debs"
echo "bytes_packages=$packages"
echo "bytes_package_lists=$lists"
echo "bytes_npm=$npm"
echo "bytes_downloaded=$((packages + lists + npm))"
