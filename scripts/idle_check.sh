#!/usr/bin/env bash
# The agent with no tablet must do nothing between its 1-second application ticks: no busy
# loop, no polling faster than the timer. Starts the real T_PenBridge on a temporary copy of
# the shipped data (with a private session bus when none is running), lets it settle, then
# measures its CPU time (utime + stime of every thread, from /proc) and its wake-ups (context
# switches of every thread) over 30 seconds of idleness, and stops it with SIGTERM.
#
#   bash scripts/idle_check.sh [--wayland] [--with-recorder] [BUILD_DIR]   (default build/, as made by scripts/test.sh)
#
# --wayland runs the agent on a headless sway session of its own with one window open, so
# that its Wayland front-application source (the compositor's events) is in the measure.
# --with-recorder runs tablet-record beside the agent throughout and shows its own figures too:
# recording must not make the agent any less idle.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
WAYLAND=0
with_recorder=0
args=()
for arg in "$@"; do
  case "$arg" in
    --wayland) WAYLAND=1 ;;
    --with-recorder) with_recorder=1 ;;
    *) args+=("$arg") ;;
  esac
done
BUILD="${args[0]:-$BUILD}"
SECONDS_IDLE=30
# Idle: at most this much CPU over the whole window, and a few wake-ups per tick.
MAX_CPU_SECONDS=0.15
MAX_WAKEUPS_PER_SECOND=5

if [[ ! -x "$BUILD/bin/T_PenBridge" ]]; then
  install_packages
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF >/dev/null
  cmake --build "$BUILD" -j"$(nproc)" --target T_PenBridge
fi
if ((with_recorder)) && [[ ! -x "$BUILD/bin/tablet-record" ]]; then
  cmake --build "$BUILD" -j"$(nproc)" --target tablet-record
fi

WORK="$(mktemp -d)"
agent=""
recorder=""
bus=""
sway=""
window=""
runtime=""
cleanup() {
  [[ -n "$recorder" ]] && kill -TERM "$recorder" 2>/dev/null && wait "$recorder" 2>/dev/null
  [[ -n "$agent" ]] && kill -TERM "$agent" 2>/dev/null && wait "$agent" 2>/dev/null
  [[ -n "$window" ]] && kill "$window" 2>/dev/null
  [[ -n "$sway" ]] && kill "$sway" 2>/dev/null && wait "$sway" 2>/dev/null
  [[ -n "$runtime" ]] && rm -rf "$runtime"
  [[ -n "$bus" ]] && kill "$bus" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
cp -r "$ROOT/data/Applications" "$ROOT/data/Resources" "$WORK/"
mkdir -p "$WORK/home"

if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-daemon >/dev/null; then
  read -r address bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
  export DBUS_SESSION_BUS_ADDRESS="$address"
fi

# Up to 20 seconds for a line matching $1 in the file $2.
wait_for_line() {
  for _ in $(seq 1 100); do
    grep -q "$1" "$2" 2>/dev/null && return 0
    sleep 0.2
  done
  grep -q "$1" "$2" 2>/dev/null
}

if ((WAYLAND)); then
  [[ -x "$BUILD/bin/wayland-toplevel" ]] || cmake --build "$BUILD" -j2 --target wayland-toplevel
  # A folder of its own: the compositor's user may not enter $WORK.
  runtime="$(mktemp -d)"
  printf 'xwayland disable\nexec echo "READY $WAYLAND_DISPLAY"\n' >"$runtime/config"
  run=(sway -c "$runtime/config")
  # sway refuses to run as root.
  if [[ "$(id -u)" == 0 ]]; then
    chown -R 65534:65534 "$runtime"
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups -- "${run[@]}")
  fi
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman "${run[@]}" >"$WORK/sway.out" 2>"$WORK/sway.log" &
  sway=$!
  if ! wait_for_line "^READY " "$WORK/sway.out"; then
    echo "sway did not start:"; tail -20 "$WORK/sway.log"; exit 1
  fi
  export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$(awk '/^READY/ {print $2; exit}' "$WORK/sway.out")"
  export XDG_CURRENT_DESKTOP=sway QT_QPA_PLATFORM=offscreen
  unset DISPLAY
  "$BUILD/bin/wayland-toplevel" org.example.Idle >/dev/null &
  window=$!
fi

"$BUILD/bin/T_PenBridge" --root "$WORK" 2>"$WORK/agent.log" &
agent=$!
if ! wait_for_line "started as" "$WORK/agent.log"; then
  echo "T_PenBridge did not start:"; cat "$WORK/agent.log"; exit 1
fi
if ((with_recorder)); then
  "$BUILD/bin/tablet-record" --root "$WORK" "$WORK/idle.trace" 2>"$WORK/recorder.log" &
  recorder=$!
  if ! wait_for_line "recording to" "$WORK/recorder.log"; then
    echo "tablet-record did not start:"; cat "$WORK/recorder.log"; exit 1
  fi
fi
if ((WAYLAND)) && ! grep -q "Front application: from the compositor's foreign-toplevel list" "$WORK/agent.log"; then
  echo "T_PenBridge does not use the compositor's foreign-toplevel list:"; cat "$WORK/agent.log"; exit 1
fi
sleep 3  # past start-up

# CPU ticks of the whole process (fields 14 and 15 after the command name) and the context
# switches of all its threads.
cpu_ticks() { sed 's/.*) //' "/proc/${1:-$agent}/stat" | awk '{print $12 + $13}'; }
switches() { cat /proc/"${1:-$agent}"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
threads() { ls /proc/"$agent"/task | wc -l; }

ticks0=$(cpu_ticks); switches0=$(switches); wall0=$(date +%s.%N)
if ((with_recorder)); then rticks0=$(cpu_ticks "$recorder"); rswitches0=$(switches "$recorder"); fi
sleep "$SECONDS_IDLE"
ticks1=$(cpu_ticks); switches1=$(switches); wall1=$(date +%s.%N)
if ((with_recorder)); then
  rticks1=$(cpu_ticks "$recorder"); rswitches1=$(switches "$recorder")
  awk -v t0="$rticks0" -v t1="$rticks1" -v hz="$(getconf CLK_TCK)" -v s0="$rswitches0" -v s1="$rswitches1" \
      -v w0="$wall0" -v w1="$wall1" 'BEGIN {
    wall = w1 - w0; cpu = (t1 - t0) / hz;
    printf "tablet-record beside it for %.1f s: CPU %.3f s, %d context switches (%.1f per second)\n",
           wall, cpu, s1 - s0, (s1 - s0) / wall }'
fi

hz=$(getconf CLK_TCK)
awk -v t0="$ticks0" -v t1="$ticks1" -v hz="$hz" -v s0="$switches0" -v s1="$switches1" -v w0="$wall0" -v w1="$wall1" \
    -v threads="$(threads)" -v extra="$( ((WAYLAND)) && echo ', headless sway with a window')$( ((with_recorder)) && echo ', tablet-record running')" -v maxcpu="$MAX_CPU_SECONDS" -v maxwake="$MAX_WAKEUPS_PER_SECOND" 'BEGIN {
  wall = w1 - w0; cpu = (t1 - t0) / hz; wake = (s1 - s0) / wall;
  printf "T_PenBridge idle for %.1f s (%d threads, no tablet%s): CPU %.3f s (%.3f%% of one core), %d context switches (%.1f per second)\n",
         wall, threads, extra, cpu, 100 * cpu / wall, s1 - s0, wake;
  if (cpu <= maxcpu && wake <= maxwake) { print "idle: yes"; exit 0 }
  printf "idle: NO (limits: %.2f s of CPU, %d wake-ups per second)\n", maxcpu, maxwake; exit 1
}'
