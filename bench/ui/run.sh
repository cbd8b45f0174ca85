#!/usr/bin/env bash
# The window's figures: rebuilding the lists of a full project and deleting a sound used in all
# 220 equations (budget 20 ms each), showing a 60-second sound in the waveform panel (budget 10 ms), opening a full project into the window (budget 100 ms of the
# window thread) and the longest wait of the window thread during a full compile (budget 50 ms).
# The last figure measures scheduling too: run it on a machine that is otherwise idle.
set -euo pipefail
cd "$(dirname "$0")/../.."
VOX_BUILD_DIR="${VOX_BUILD_DIR:-build}" scripts/setup.sh -DVOX_BENCH=ON
"${VOX_BUILD_DIR:-build}/bin/bench_lists"
"${VOX_BUILD_DIR:-build}/bin/bench_waveform"
"${VOX_BUILD_DIR:-build}/bin/bench_window" "$@"
