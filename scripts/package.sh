#!/usr/bin/env bash
# Builds the Debian package (and its -dbgsym package of debug information) from the build folder
# (build/ unless VOX_BUILD_DIR says otherwise): after scripts/test.sh that is the tested build,
# which is only set up for packaging here and not compiled again. Prints the package's path.
# Usage: scripts/package.sh [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VOX_BUILD_DIR:-build}"
VOX_BUILD_DIR="$build_dir" scripts/setup.sh -DCMAKE_INSTALL_PREFIX=/usr -DVOX_CODE_FILE_DIR=/etc/rk4500-speechkit \
  "$@" >&2
rm -f "$build_dir"/rk4500-speechkit*.deb "$build_dir"/rk4500-speechkit*.ddeb
(cd "$build_dir" && cpack >&2)
ls "$PWD/$build_dir"/rk4500-speechkit_*.deb
