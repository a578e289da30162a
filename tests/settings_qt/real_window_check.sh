#!/usr/bin/env bash
# The settings window as a real X11 window (Xvfb): every tab of each shipped device opened,
# pictures taken; any warning, error or sanitizer report on the way fails the check.
set -euo pipefail
BUILD="$1"
SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$SOURCE/data/Applications" "$SOURCE/data/Resources" "$work/"
mkdir -p "$work/home" "$work/out" "$work/runtime"
chmod 700 "$work/runtime"
status=0
XDG_RUNTIME_DIR="$work/runtime" xvfb-run -a -s "-screen 0 1280x1024x24" \
  env QT_QPA_PLATFORM=xcb "$BUILD/bin/nivocenter-snapshot" "$work" 305397776 "$work/out" 305397792 \
  >"$work/log" 2>&1 || status=$?
others="$(grep -v '^wrote ' "$work/log" || true)"
if [ "$status" -ne 0 ] || [ -n "$others" ]; then
  cat "$work/log"
  echo "the real window reported the lines above (exit status $status)"
  exit 1
fi
echo "every tab of both shipped devices opened in a real window: $(grep -c '^wrote ' "$work/log") pictures, no other line"
