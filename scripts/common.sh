# Shared by the set-up scripts: install what is missing, then configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

# install_packages [demo]: with "demo", only the packages not marked "test" in the list. A
# package marked "test no-recommends" comes without what it only recommends (a desktop's compositor,
# without the rest of that desktop).
install_packages() {
  local scope="${1:-test}" missing=() bare=() pkg tag how
  while read -r pkg tag how; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    [[ "$scope" == demo && "$tag" == test ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" && continue
    if [[ "$how" == no-recommends ]]; then bare+=("$pkg"); else missing+=("$pkg"); fi
  done < "$ROOT/scripts/packages.txt"
  if ((${#missing[@]} + ${#bare[@]})); then
    echo "Installing: ${missing[*]} ${bare[*]}"
    apt-get update -qq
    if ((${#missing[@]})); then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
    fi
    if ((${#bare[@]})); then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${bare[@]}" >/dev/null
    fi
  fi
}

use_ccache() {
  # Paths below the work tree are hashed relative to it, so clones and worktrees share hits.
  if command -v ccache >/dev/null; then
    LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
  else
    LAUNCHER=()
  fi
}

configure_and_build() {
  # The test build: every suite under the sanitizers; a second run is incremental.
  use_ccache
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF "${LAUNCHER[@]}" >/dev/null
  cmake --build "$BUILD" -j"$(nproc)"
}

# configure_and_build_demo DIR TARGET...: an optimised build of only what the demo runs.
configure_and_build_demo() {
  local dir="$1"
  shift
  use_ccache
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF "${LAUNCHER[@]}" >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target "$@"
}
