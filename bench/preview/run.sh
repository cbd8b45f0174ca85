#!/usr/bin/env bash
# The preview benchmark: how soon a 10-second sound starts playing after Play, as recorded and
# as encoded.
# Usage: bench/preview/run.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-bench}"
cmake -S . -B "$build" -G Ninja -DVOX_BENCH=ON -DVOX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target preview_start >/dev/null
"$build/bin/preview_start"
