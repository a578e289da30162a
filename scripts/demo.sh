#!/usr/bin/env bash
# Installs what is missing, builds, and replays every shipped trace through the real agent and
# function-manager logic on virtual time: for each, a short account of what the user did and
# what the system did, and a picture of the pointer path over the displays in build-demo/demo/.
# The demo has an optimised build of its own (build-demo/) with only the programs it runs; the
# sanitizer build of the tests stays in build/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages demo
BUILD="$ROOT/build-demo"
configure_and_build_demo "$BUILD" tablet-replay nivocenter-snapshot T_PenBridge
mkdir -p "$BUILD/demo"
for trace in "$ROOT"/data/traces/*.trace; do
  name="$(basename "$trace" .trace)"
  echo "== $name"
  "$BUILD/bin/tablet-replay" "$trace" 2>"$BUILD/demo/$name.log" >"$BUILD/demo/$name.jsonl"
  python3 "$ROOT/scripts/demo_report.py" "$trace" "$BUILD/demo/$name.jsonl" "$BUILD/demo/$name.png"
  echo
done

ROOTDIR="$(mktemp -d)"
trap 'rm -rf "$ROOTDIR"' EXIT
cp -r "$ROOT/data/Applications" "$ROOT/data/Resources" "$ROOTDIR/"
mkdir -p "$ROOTDIR/home"

echo "== T_NivoCenter's window: without a device, then with the shipped tablet (0x1234/0x0010) attached;"
echo "   each of its tabs, its pen tab with the web-search editor, and the mapping tab of the tablet"
echo "   with edge strips (0x1234/0x0020)"
QT_QPA_PLATFORM=offscreen "$BUILD/bin/nivocenter-snapshot" "$ROOTDIR" 305397776 "$BUILD/demo" 305397792 2>&1 | { grep -v propagateSizeHints || true; }
rm -rf "$ROOTDIR/home" && mkdir -p "$ROOTDIR/home"
echo

echo "== T_PenBridge on the shipped data (no tablet on this machine): start, then SIGTERM"
"$BUILD/bin/T_PenBridge" --root "$ROOTDIR" &
pid=$!
sleep 2
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "== T_PenBridge exited with status $status"
echo "Effects of each trace: build-demo/demo/<trace>.jsonl; pictures: build-demo/demo/<trace>.png"
echo "The settings window: build-demo/demo/settings_no_device.png, build-demo/demo/settings_tablet.png"
echo "Its function-text tab: build-demo/demo/settings_function_text.png"
echo "Its pen test and mapping tabs: build-demo/demo/settings_pen_test.png, build-demo/demo/settings_mapping.png,"
echo "  build-demo/demo/settings_mapping_strips.png"
echo "Its function tabs: build-demo/demo/settings_{pen,board,tmouse,mouse,keyboard}_tab.png; the pen tab with"
echo "  the web-search editor: build-demo/demo/settings_pen_smart_search.png"
echo "The profile pop-up by application name: build-demo/demo/settings_profiles_popup.png; the board's"
echo "  function menu and each group's functions by caption: build-demo/demo/settings_function_menu*.png;"
echo "  a damaged per-user file explained: build-demo/demo/settings_damaged_file.png"
exit "$status"
