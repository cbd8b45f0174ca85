#!/usr/bin/env bash
# The compile benchmarks: the usage figures against their 1 ms budget, and a full 510-sound
# compile against ffmpeg encoding the same audio, side by side.
set -euo pipefail
cd "$(dirname "$0")/../.."
VOX_BUILD_DIR="${VOX_BUILD_DIR:-build}" scripts/setup.sh -DVOX_BENCH=ON
build="${VOX_BUILD_DIR:-build}"
"$build/bin/bench_usage"
python3 bench/compile/bench_compile.py "$build/bin"
