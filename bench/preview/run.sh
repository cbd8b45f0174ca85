#!/usr/bin/env bash
# The preview benchmark: how soon a 10-second sound starts playing after Play, as recorded and
# as encoded.
# Usage: bench/preview/run.sh [build folder]
# A build folder made here (build-bench unless given) is a Release build without the tests; one that
# exists keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-bench}"
[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DVOX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake -S . -B "$build" -DVOX_BENCH=ON >/dev/null
cmake --build "$build" --target preview_start >/dev/null
"$build/bin/preview_start"
