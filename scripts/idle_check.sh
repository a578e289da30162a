#!/usr/bin/env bash
# The agent with no tablet must do nothing between its 1-second application ticks: no busy
# loop, no polling faster than the timer. Starts the real T_PenBridge on a temporary copy of
# the shipped data (with a private session bus when none is running), lets it settle, then
# measures its CPU time (utime + stime of every thread, from /proc) and its wake-ups (context
# switches of every thread) over 30 seconds of idleness, and stops it with SIGTERM.
#
# With --with-recorder, tablet-record runs beside the agent throughout and its own figures are
# shown too: recording must not make the agent any less idle.
#
#   bash scripts/idle_check.sh [BUILD_DIR] [--with-recorder]     (default build/, as made by scripts/test.sh)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
with_recorder=0
args=()
for arg in "$@"; do
  if [[ "$arg" == --with-recorder ]]; then with_recorder=1; else args+=("$arg"); fi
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
cleanup() {
  [[ -n "$recorder" ]] && kill -TERM "$recorder" 2>/dev/null && wait "$recorder" 2>/dev/null
  [[ -n "$agent" ]] && kill -TERM "$agent" 2>/dev/null && wait "$agent" 2>/dev/null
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

# Waits up to 20 s for a program's word that it runs: NAME LOG TEXT.
wait_for() {
  for _ in $(seq 1 100); do
    grep -q "$3" "$2" 2>/dev/null && return
    sleep 0.2
  done
  echo "$1 did not start:"; cat "$2"; exit 1
}

"$BUILD/bin/T_PenBridge" --root "$WORK" 2>"$WORK/agent.log" &
agent=$!
wait_for T_PenBridge "$WORK/agent.log" "started as"
if ((with_recorder)); then
  "$BUILD/bin/tablet-record" --root "$WORK" "$WORK/idle.trace" 2>"$WORK/recorder.log" &
  recorder=$!
  wait_for tablet-record "$WORK/recorder.log" "recording to"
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
    -v threads="$(threads)" -v rec="$with_recorder" -v maxcpu="$MAX_CPU_SECONDS" -v maxwake="$MAX_WAKEUPS_PER_SECOND" 'BEGIN {
  wall = w1 - w0; cpu = (t1 - t0) / hz; wake = (s1 - s0) / wall;
  printf "T_PenBridge idle for %.1f s (%d threads, no tablet%s): CPU %.3f s (%.3f%% of one core), %d context switches (%.1f per second)\n",
         wall, threads, rec ? ", tablet-record running" : "", cpu, 100 * cpu / wall, s1 - s0, wake;
  if (cpu <= maxcpu && wake <= maxwake) { print "idle: yes"; exit 0 }
  printf "idle: NO (limits: %.2f s of CPU, %d wake-ups per second)\n", maxcpu, maxwake; exit 1
}'
