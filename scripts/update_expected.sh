#!/usr/bin/env bash
# Regenerates the expected output beside every shipped trace. Review the diff by hand
# against the specified behaviour before committing it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for trace in "$ROOT"/data/traces/*.trace; do
  "$ROOT/build/bin/tablet-replay" "$trace" 2>/dev/null > "${trace%.trace}.expected"
done
git -C "$ROOT" diff --stat -- data/traces
