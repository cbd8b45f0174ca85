#!/usr/bin/env bash
# The benchmarks' smoke run: builds every benchmark into the tested build folder (build/, or
# $VOX_BUILD_DIR; -DVOX_BENCH=ON adds the measuring programs and rebuilds nothing else) and runs
# each benchmark script once on a small input. No figure is judged: a benchmark that no longer
# builds, or stops with an error, fails the run. Each benchmark's time is printed.
#   scripts/bench-smoke.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VOX_BUILD_DIR:-build}"
export VOX_BUILD_DIR="$build"

start=$SECONDS
cmake -S . -B "$build" -DVOX_BENCH=ON >/dev/null
cmake --build "$build" --target benchmarks
echo "== building the benchmarks took $((SECONDS - start)) s"

# Small inputs: one minute of sound, ten sounds, one timed run each. The measuring programs keep
# their scratch folders under the temporary folder: a private one, removed at the end.
export VOX_BENCH_MINUTES=1 VOX_BENCH_RUNS=1 VOX_BENCH_SOUNDS=10
export QT_QPA_PLATFORM=offscreen TMPDIR
TMPDIR=$(mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT

declare -A arguments=(
  [codec]="$build" # the tested build, not a Release build of its own
  [preview]="$build"
  [ui]=0.1 # the compile's sounds last 0.1 s
)
for script in bench/*/run.sh; do
  name=$(basename "$(dirname "$script")")
  start=$SECONDS
  echo "== $name"
  # shellcheck disable=SC2086 # an argument of the table, or none
  "$script" ${arguments[$name]:-}
  echo "== $name took $((SECONDS - start)) s"
done
