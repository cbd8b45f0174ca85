#!/usr/bin/env bash
# The window's figures: opening a full project into the window (budget 100 ms of the window
# thread) and the longest wait of the window thread during a full compile (budget 50 ms).
# The second figure measures scheduling too: run it on a machine that is otherwise idle.
set -euo pipefail
cd "$(dirname "$0")/../.."
VOX_BUILD_DIR="${VOX_BUILD_DIR:-build}" scripts/setup.sh -DVOX_BENCH=ON
"${VOX_BUILD_DIR:-build}/bin/bench_window" "$@"
