#!/usr/bin/env bash
# Installs what is missing, builds, and runs the driver agent against the shipped data
# in a temporary home: it starts, finds no tablet on this machine, and stops cleanly.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
configure_and_build
export ASAN_OPTIONS="detect_leaks=1"
ROOTDIR="$(mktemp -d)"
trap 'rm -rf "$ROOTDIR"' EXIT
cp -r "$ROOT/data/Applications" "$ROOT/data/Resources" "$ROOTDIR/"
mkdir -p "$ROOTDIR/home"
echo "== T_PenBridge on the shipped data in $ROOTDIR (no tablet attached)"
"$BUILD/bin/T_PenBridge" --root "$ROOTDIR" &
pid=$!
sleep 3
echo "== sending SIGTERM"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
echo "== T_PenBridge exited with status $status"
exit "$status"
