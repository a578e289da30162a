#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer, leak
# checks) and runs each for a bounded time on seeds made from data/. Any crash, sanitizer
# report, leak or time-out fails the run; the input that did it is kept in the artifacts folder.
#   FUZZ_SECONDS   seconds per target (default 40)
#   FUZZ_TARGETS   targets to run (default all)
#   FUZZ_CORPUS    a corpus folder to keep and grow between runs (default a fresh one)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FUZZ_BUILD:-$ROOT/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-40}"
TARGETS=(${FUZZ_TARGETS:-documents simple_plist reports edited_documents agent_notifications actionhost_notifications trace descriptions evdev_frames})

LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
fi
CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target "${TARGETS[@]/#/fuzz_}"

# Settings files are written with fsync; a memory file system keeps that cheap.
SCRATCH_PARENT=/tmp
[[ -d /dev/shm && -w /dev/shm ]] && SCRATCH_PARENT=/dev/shm
WORK="$(mktemp -d "$SCRATCH_PARENT/suite-fuzz.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$ARTIFACTS"
python3 "$ROOT/fuzz/make_seeds.py" "$ROOT/data" "$WORK/seeds"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for target in "${TARGETS[@]}"; do
  corpus="${FUZZ_CORPUS:+$FUZZ_CORPUS/$target}"
  corpus="${corpus:-$WORK/corpus/$target}"
  mkdir -p "$corpus" "$WORK/tmp/$target"
  dict=()
  case "$target" in
    documents | simple_plist | edited_documents | agent_notifications | actionhost_notifications | descriptions) dict=(-dict="$ROOT/fuzz/plist.dict") ;;
    trace) dict=(-dict="$ROOT/fuzz/trace.dict") ;;
  esac
  log="$ARTIFACTS/$target.log"
  echo "== fuzz_$target for ${SECONDS_EACH}s"
  if TMPDIR="$WORK/tmp/$target" "$BUILD/bin/fuzz_$target" "$corpus" "$WORK/seeds/$target" "${dict[@]}" \
      -max_total_time="$SECONDS_EACH" -timeout=30 -rss_limit_mb=3072 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$ARTIFACTS/$target-" >"$log" 2>&1; then
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)" "$log" | sed 's/^/   /'
  else
    failed=1
    echo "   FAILED (log: $log)"
    grep -E "ERROR|SUMMARY|Test unit written|^    #[0-9]+ " "$log" | head -40 | sed 's/^/   /'
  fi
done
if ((failed)); then
  echo "fuzzing found a fault"
  exit 1
fi
echo "fuzzing found nothing"
