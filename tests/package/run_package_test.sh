#!/usr/bin/env bash
# Packs this build as the Debian package and checks it in a throwaway Debian system under
# Debian's own kernel (scripts/vm.sh): install, use, remove, purge.
#   run_package_test.sh BUILD_DIR
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
(cd "$BUILD" && cpack -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1) || { cat "$OUT/cpack.log"; exit 1; }
deb="$(ls "$OUT"/tablet-suite_*.deb)"
echo "package: $(basename "$deb"), depends: $(dpkg-deb -f "$deb" Depends)"
bash "$SRC/scripts/vm.sh" --share "$OUT" -- bash "$SRC/tests/package/package_in_guest.sh" "$deb" "$BUILD/bin" "$SRC/data"
