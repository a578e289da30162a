#!/usr/bin/env bash
# Installs what is missing, builds every benchmark in build-release/ (Release, no
# sanitizers), runs them with repetitions and prints the medians: each report path as a
# ratio to the floor measured in the same program, heap allocations per report, and the
# targets; then the idle check of the release agent (scripts/idle_check.sh), alone and with
# tablet-record running beside it. Raw results:
# build-release/bench-results/*.json.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
RELEASE="$ROOT/build-release"
cmake -S "$ROOT" -B "$RELEASE" -DCMAKE_BUILD_TYPE=Release -DSUITE_SANITIZE=OFF -DSUITE_TESTS=OFF -DSUITE_BENCH=ON >/dev/null
targets=()
for src in "$ROOT"/bench/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$RELEASE" -j"$(nproc)" --target "${targets[@]}" T_PenBridge tablet-record >/dev/null

results="$RELEASE/bench-results"
rm -rf "$results"
mkdir -p "$results"
echo "== $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load:$(uptime | sed 's/.*load average://')"
for target in "${targets[@]}"; do
  echo "== $target"
  # The real kernel's path runs in the guest of the real-kernel tier.
  if [[ "$target" == uhid_path_bench ]]; then
    bash "$ROOT/scripts/vm.sh" -- "$RELEASE/bin/$target" --bin "$RELEASE/bin" || echo "uhid_path_bench failed"
    continue
  fi
  # A program of its own making (no Google Benchmark) prints its own figures.
  if ! grep -q "benchmark::\|BENCHMARK" "$ROOT/bench/$target.cpp"; then
    "$RELEASE/bin/$target"
    continue
  fi
  # Many short repetitions: the median then stands clear of a shared machine's slow spells.
  repetitions=15
  min_time=0.2
  case "$target" in
    documents_bench | replay_bench | settings_bench) repetitions=5 min_time=0.5 ;;
  esac
  # Repetitions interleaved at random, so that a slow spell of a shared machine falls on a path
  # and its floor alike.
  "$RELEASE/bin/$target" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time="$min_time" \
    --benchmark_out="$results/$target.json" --benchmark_out_format=json >/dev/null 2>&1
done
python3 "$ROOT/scripts/bench_summary.py" "$results"/*.json
echo
bash "$ROOT/scripts/idle_check.sh" "$RELEASE"
echo
bash "$ROOT/scripts/idle_check.sh" "$RELEASE" --with-recorder
