#!/usr/bin/env bash
# Installs the build into a staging prefix and checks the layout; starts the installed
# T_PenBridge from there (it must find its tree) and stops it with SIGTERM; removes the
# staged installation with its own RemovalHelper; builds the Debian package and checks
# its contents. Nothing outside the temporary folder is written.
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
STAGE="$(mktemp -d)"
BUS_PID=""
cleanup() {
  [[ -n "$BUS_PID" ]] && kill "$BUS_PID" 2>/dev/null
  rm -rf "$STAGE"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

PREFIX="$STAGE/prefix"
SUITE=tablet-suite
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

echo "== layout"
for file in bin/T_PenBridge bin/T_ActionHost bin/Uninstaller \
  libexec/$SUITE/AutoStarter libexec/$SUITE/AutoStarter10_5 libexec/$SUITE/RemovalHelper \
  share/$SUITE/UIInfo.xml share/$SUITE/Tavrin/Borvale/DeviceList.xml share/$SUITE/Tavrin/Borvale/Debug.xml \
  share/$SUITE/Tavrin/Borvale/CreatorCodes.xml share/$SUITE/install_manifest.txt \
  lib/udev/rules.d/70-tablet-suite.rules lib/modules-load.d/$SUITE.conf \
  share/polkit-1/actions/com.company.tablet-suite.admin.policy; do
  [[ -f "$PREFIX/$file" ]] || fail "$file not installed"
done
[[ -x "$PREFIX/bin/T_PenBridge" ]] || fail "T_PenBridge not executable"
# Programs that this build made, where it made them.
for program in T_NivoCenter tablet-record; do
  if [[ -x "$BUILD/bin/$program" ]]; then [[ -x "$PREFIX/bin/$program" ]] || fail "$program not installed"; fi
done
while read -r desktop; do
  [[ -f "$PREFIX/share/applications/$(basename "$desktop")" ]] || fail "$(basename "$desktop") not installed"
done < <(find "$SOURCE/data" -name '*.desktop')
grep -q "<annotate key=\"org.freedesktop.policykit.exec.path\">$PREFIX/libexec/$SUITE/RemovalHelper</annotate>" \
  "$PREFIX/share/polkit-1/actions/com.company.tablet-suite.admin.policy" || fail "policy does not name the staged helper"
! grep -q "auth_admin_keep" "$PREFIX/share/polkit-1/actions/com.company.tablet-suite.admin.policy" ||
  fail "a policy action lets a second request through without asking"
# The login-item tools, run as root, accept only the programs named at installation.
[[ "$(cat "$PREFIX/libexec/$SUITE/suite-programs")" == "$PREFIX/bin/T_PenBridge"$'\n'"$PREFIX/bin/T_ActionHost" ]] ||
  fail "suite-programs does not name the staged programs"
# The manifest lists exactly the files there are, all below the prefix.
diff <(sort "$PREFIX/share/$SUITE/install_manifest.txt") <(find "$PREFIX" -type f -o -type l | sort) ||
  fail "install manifest differs from the installed files"

echo "== installed T_PenBridge"
export HOME="$STAGE/home" XDG_CONFIG_HOME="$STAGE/home/.config" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
{ read -r BUS_ADDRESS; read -r BUS_PID; } < <(dbus-daemon --session --fork --nosyslog --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS="$BUS_ADDRESS"
mkfifo "$STAGE/agent.err"
(cd "$STAGE" && exec "$PREFIX/bin/T_PenBridge") 2>"$STAGE/agent.err" &
AGENT=$!
exec 3<"$STAGE/agent.err"
started=""
while IFS= read -r -t 120 line <&3; do
  echo "  $line"
  if [[ "$line" == *"catalogued device(s)"* ]]; then
    started="$line"
    break
  fi
done
[[ -n "$started" ]] || fail "T_PenBridge did not start"
catalogued="$(sed -E 's/.* ([0-9]+) catalogued device\(s\).*/\1/' <<<"$started")"
((catalogued > 0)) || fail "T_PenBridge found no catalogue beside itself"
kill -TERM "$AGENT"
while IFS= read -r -t 120 line <&3; do echo "  $line"; done
exec 3<&-
status=0
wait "$AGENT" || status=$?
((status == 0)) || fail "T_PenBridge exited with $status after SIGTERM"

echo "== RemovalHelper"
mkdir -p "$XDG_CONFIG_HOME/Tavrin/Borvale/Database"
echo mine >"$XDG_CONFIG_HOME/Tavrin/Borvale/Database/SetUI.xml"
"$PREFIX/libexec/$SUITE/RemovalHelper"
left="$(find "$PREFIX" -type f -o -type l)"
[[ -z "$left" ]] || fail "left after removal: $left"
[[ "$(cat "$XDG_CONFIG_HOME/Tavrin/Borvale/Database/SetUI.xml")" == mine ]] || fail "per-user settings touched"

echo "== Debian package"
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$STAGE/package" >/dev/null
DEB="$(find "$STAGE/package" -maxdepth 1 -name '*.deb')"
[[ -f "$DEB" ]] || fail "no package built"
dpkg-deb -c "$DEB" | awk '{print $6}' >"$STAGE/contents"
for file in ./usr/bin/T_PenBridge ./usr/bin/T_ActionHost ./usr/bin/Uninstaller \
  ./usr/libexec/$SUITE/AutoStarter ./usr/libexec/$SUITE/AutoStarter10_5 ./usr/libexec/$SUITE/RemovalHelper \
  ./usr/share/$SUITE/UIInfo.xml ./usr/share/$SUITE/Tavrin/Borvale/DeviceList.xml \
  ./usr/share/gnome-shell/extensions/focused-app@tabletsuite.tavrin/extension.js \
  ./usr/share/gnome-shell/extensions/focused-app-legacy@tabletsuite.tavrin/extension.js \
  ./usr/lib/udev/rules.d/70-tablet-suite.rules ./usr/share/polkit-1/actions/com.company.tablet-suite.admin.policy; do
  grep -qxF "$file" "$STAGE/contents" || fail "package lacks $file"
done
while read -r desktop; do
  grep -qxF "./usr/share/applications/$(basename "$desktop")" "$STAGE/contents" || fail "package lacks $(basename "$desktop")"
done < <(find "$SOURCE/data" -name '*.desktop')
dpkg-deb -f "$DEB" Depends | grep -q "libc6" || fail "dependencies not computed from the binaries"
# Loaded, not linked: without it a Wayland session without X has no display for Qt.
dpkg-deb -f "$DEB" Depends | grep -qw "qt6-wayland" || fail "package does not depend on qt6-wayland"
dpkg-deb --fsys-tarfile "$DEB" | tar -xOf - ./usr/share/polkit-1/actions/com.company.tablet-suite.admin.policy |
  grep -q "exec.path\">/usr/libexec/$SUITE/RemovalHelper<" || fail "package policy does not name /usr/libexec"
dpkg-deb --fsys-tarfile "$DEB" | tar -xOf - ./usr/share/$SUITE/install_manifest.txt | grep -qv '^/usr/' &&
  fail "package manifest names paths outside /usr"
dpkg-deb -e "$DEB" "$STAGE/control"
grep -q -- '--AddItem "/usr/bin/T_PenBridge" "/usr/bin/T_ActionHost"' "$STAGE/control/postinst" ||
  fail "postinst does not register the login items"
grep -q -- '--RemoveItem' "$STAGE/control/prerm" || fail "prerm does not unregister the login items"
echo "  $(basename "$DEB"): $(wc -l <"$STAGE/contents") entries; Depends: $(dpkg-deb -f "$DEB" Depends)"
echo "installation checks passed"
