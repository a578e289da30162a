#!/usr/bin/env bash
# Packs this build as the Debian package and checks it in a throwaway Debian system under
# Debian's own kernel (scripts/vm.sh): install, use, remove, purge.
#   run_package_test.sh BUILD_DIR
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The guest sees the host's root, but not its /tmp, and one shared folder: the work tree, which
# holds the build and so the package.
[[ "$BUILD/" == "$SRC/"* ]] || { echo "package: the build folder must lie inside $SRC" >&2; exit 2; }
OUT="$BUILD/package-test"
rm -rf "$OUT"
mkdir -p "$OUT"
trap 'rm -rf "$OUT"' EXIT
(cd "$BUILD" && cpack -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1) || { cat "$OUT/cpack.log"; exit 1; }
deb="$(ls "$OUT"/tablet-suite_*.deb)"
echo "package: $(basename "$deb"), depends: $(dpkg-deb -f "$deb" Depends)"
bash "$SRC/scripts/vm.sh" --share "$SRC" -- bash "$SRC/tests/package/package_in_guest.sh" "$deb" "$BUILD/bin" "$SRC/data"
