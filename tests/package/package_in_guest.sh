#!/usr/bin/env bash
# Runs inside a throwaway Debian system (scripts/vm.sh): installs the suite's package, uses it as
# a user would, then removes and purges it, checking what each step leaves behind.
#   package_in_guest.sh DEB TOOLS_DIR DATA_DIR
# TOOLS_DIR holds tablet-uhid; DATA_DIR the source tree's data/ (its traces and catalogue).
set -euo pipefail
DEB="$1" TOOLS="$2" DATA="$3"
USER_NAME=tablet-user
step() { echo "package: $*"; }
fail() {
  echo "package: FAILED: $*"
  for log in /tmp/agent.log /tmp/uhid.log /tmp/settings.log /tmp/sway.log /tmp/wl-agent.log; do [[ -s "$log" ]] && { echo "--- $log"; tail -40 "$log"; }; done
  ls -l /dev/uinput /dev/hidraw* 2>&1
  grep '^N: ' /proc/bus/input/devices
  exit 1
}
# Waits for a condition, polling; the guest runs several times slower than the host.
wait_for() {
  local what="$1" tries="$2"
  shift 2
  for ((i = 0; i < tries; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  fail "$what"
}
event_node() {  # the event node of the input device with this name
  # The handler list may start with the event node: "H: Handlers=event5".
  awk -v name="N: Name=\"$1\"" '$0 == name { found = 1 } found && /^H: Handlers=/ {
    sub(/^H: Handlers=/, ""); for (i = 1; i <= NF; i++) if ($i ~ /^event/) { print "/dev/input/" $i; exit } }' /proc/bus/input/devices
}
has_node() { [[ -n "$(event_node "$1")" ]]; }
as_user() { runuser -u "$USER_NAME" -- env HOME="/home/$USER_NAME" XDG_RUNTIME_DIR="/tmp/rt-$USER_NAME" "$@"; }

# uinput is loaded by the installation, not before it.
if grep -q '^uinput ' /proc/modules; then rmmod uinput || true; fi

step "install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$DEB" >/tmp/apt-install.log 2>&1 ||
  { cat /tmp/apt-install.log; fail "apt-get install"; }
dpkg -L tablet-suite | while read -r f; do [[ -d "$f" ]] || echo "$f"; done >/tmp/package-files
[[ -s /tmp/package-files ]] || fail "the package lists no files"
while read -r f; do [[ -e "$f" ]] || fail "$f is not installed"; done </tmp/package-files
grep -q '^uinput ' /proc/modules || [[ -e /dev/uinput ]] || fail "uinput is not loaded"
ls /etc/xdg/autostart/tablet-suite-login-item-*.desktop /etc/systemd/user/tablet-suite-login-item-*.service \
  2>/dev/null >/tmp/login-items || true
grep -q . /tmp/login-items || fail "no login item registered"
grep -l "T_PenBridge" $(cat /tmp/login-items) >/dev/null || fail "T_PenBridge is no login item"
grep -l "T_ActionHost" $(cat /tmp/login-items) >/dev/null || fail "T_ActionHost is no login item"
[[ -f /usr/lib/udev/rules.d/70-tablet-suite.rules ]] || fail "no udev rule"

step "the installed agent, run as a user in the input group, drives a virtual tablet"
useradd -m -G input "$USER_NAME"
mkdir -p "/tmp/rt-$USER_NAME" && chown "$USER_NAME" "/tmp/rt-$USER_NAME" && chmod 0700 "/tmp/rt-$USER_NAME"
as_user dbus-run-session -- env QT_QPA_PLATFORM=offscreen /usr/bin/T_PenBridge >/tmp/agent.log 2>&1 &
agent=$!
wait_for "the agent's virtual pen" 400 has_node 'Tablet suite pen'
pen="$(event_node 'Tablet suite pen')"
evtest "$pen" >/tmp/pen-events 2>&1 &
reader=$!
wait_for "the pen reader" 100 grep -q "Testing" /tmp/pen-events
"$TOOLS/tablet-uhid" --root "$DATA" --wait-open "$DATA/traces/pen_absolute.trace" >/tmp/uhid.log 2>&1 ||
  { cat /tmp/uhid.log /tmp/agent.log; fail "tablet-uhid"; }
wait_for "pressure on the virtual pen" 200 grep -q "ABS_PRESSURE" /tmp/pen-events
wait_for "the pen's tip on the virtual pen" 200 grep -q "BTN_TOUCH" /tmp/pen-events
kill "$reader" 2>/dev/null || true
kill -TERM "$agent"
wait "$agent" || true

step "the installed agent in a Wayland session without an X display outlives its compositor"
# A login item of a sway session: Qt left to choose its platform, no X display.
cat >/tmp/sway.config <<'CONFIG'
xwayland disable
exec echo "READY $WAYLAND_DISPLAY"
CONFIG
as_user dbus-run-session -- bash -c '
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c /tmp/sway.config >/tmp/sway.log 2>&1 &
  sway=$!
  for ((i = 0; i < 400; i++)); do grep -q "^READY " /tmp/sway.log && break; sleep 0.25; done
  display="$(sed -n "s/^READY //p" /tmp/sway.log)"
  [[ -n "$display" ]] || exit 3
  env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$display" XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland \
    /usr/bin/T_PenBridge >/tmp/wl-agent.log 2>&1 &
  echo "$!" >/tmp/wl-agent.pid
  echo "$sway" >/tmp/wl-sway.pid
  wait 2>/dev/null' &
session=$!
wait_for "sway and the agent" 400 test -s /tmp/wl-agent.pid
wait_for "the agent's source of the front application" 400 grep -q "Front application: from the compositor" /tmp/wl-agent.log
wait_for "the agent's virtual pen" 400 has_node 'Tablet suite pen'
kill -KILL "$(cat /tmp/wl-sway.pid)"
wait_for "the agent's word that the compositor is gone" 400 grep -q "the Wayland connection was lost" /tmp/wl-agent.log
kill -0 "$(cat /tmp/wl-agent.pid)" 2>/dev/null || fail "the agent ended with its compositor"
pen="$(event_node 'Tablet suite pen')"
evtest "$pen" >/tmp/pen-events 2>&1 &
reader=$!
wait_for "the pen reader" 100 grep -q "Testing" /tmp/pen-events
"$TOOLS/tablet-uhid" --root "$DATA" --wait-open "$DATA/traces/pen_absolute.trace" >/tmp/uhid.log 2>&1 ||
  { fail "tablet-uhid without a compositor"; }
wait_for "pressure on the virtual pen without a compositor" 200 grep -q "ABS_PRESSURE" /tmp/pen-events
kill "$reader" 2>/dev/null || true
kill -TERM "$(cat /tmp/wl-agent.pid)"
wait "$session" || true
grep -q "T_PenBridge: stopped" /tmp/wl-agent.log || fail "the agent did not stop cleanly"
! grep -q "no Qt platform plugin" /tmp/wl-agent.log || fail "Qt found no platform for the agent"

step "the installed settings window starts"
as_user dbus-run-session -- env QT_QPA_PLATFORM=offscreen /usr/bin/T_NivoCenter >/tmp/settings.log 2>&1 &
settings=$!
wait_for "the settings window's instance lock" 400 sh -c "ls /tmp/rt-$USER_NAME/T_NivoCenter-*.lock"
kill -0 "$settings" 2>/dev/null || { cat /tmp/settings.log; fail "the settings window ended"; }
kill -TERM "$settings"
wait "$settings" || true
[[ -d "/home/$USER_NAME/.config/Tavrin" ]] || fail "no per-user settings were made"

step "remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tablet-suite >/tmp/apt-remove.log 2>&1 ||
  { cat /tmp/apt-remove.log; fail "apt-get remove"; }
while read -r f; do [[ ! -e "$f" ]] || fail "$f is left after remove"; done </tmp/package-files
while read -r f; do [[ ! -e "$f" ]] || fail "login item $f is left after remove"; done </tmp/login-items
[[ -d "/home/$USER_NAME/.config/Tavrin" ]] || fail "remove took the user's settings"

step "purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tablet-suite >/tmp/apt-purge.log 2>&1 ||
  { cat /tmp/apt-purge.log; fail "apt-get purge"; }
dpkg-query -W -f='${Status}' tablet-suite 2>/dev/null | grep -q "installed" && fail "dpkg still knows the package"
# Where the package or its scripts put anything: nothing of the suite may stay there.
left="$(find /usr/share/tablet-suite /usr/libexec/tablet-suite /etc/xdg/autostart /etc/systemd/user \
  /usr/lib/udev/rules.d /usr/lib/modules-load.d /usr/share/polkit-1/actions /usr/share/applications \
  /usr/share/gnome-shell/extensions /var/lib/dpkg/info /usr/bin -maxdepth 1 \( -iname '*tablet-suite*' \
  -o -iname '*tabletsuite*' -o -name 'T_*' -o -name 'com.company.*' \) 2>/dev/null || true)"
[[ -z "$left" ]] || fail "left after purge: $left"
echo "package: passed"
