#!/usr/bin/env bash
# Takes screenshots of the programs' windows under Xvfb, for people to look at.
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VOX_BUILD_DIR:-build}"
out_dir="$(realpath -m "${1:-$build_dir/screenshots}")"
mkdir -p "$out_dir"

# QuickBurner: the window disconnected, connected, after a download through the simulated chip
# and after a failed one, and the progress dialog half-way. The widget suite drives the real
# window and saves the pictures.
quickburner_screenshots() {
  cmake --build "$build_dir" --target quickburner_window_tests
  (cd "$build_dir/bin" &&
    QB_SCREENSHOT_DIR="$out_dir" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
      ./quickburner_window_tests --gtest_filter='Screenshots.*')
}

quickburner_screenshots
echo "Screenshots in $out_dir"
