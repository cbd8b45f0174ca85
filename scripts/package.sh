#!/usr/bin/env bash
# Builds the Debian package from a clean build directory (build-package/ unless
# VOX_BUILD_DIR says otherwise) and prints its path.
# Usage: scripts/package.sh [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VOX_BUILD_DIR:-build-package}"
rm -rf "$build_dir"
VOX_BUILD_DIR="$build_dir" scripts/setup.sh -DVOX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVOX_CODE_FILE_DIR=/etc/rk4500-speechkit "$@" >&2
(cd "$build_dir" && cpack >&2)
ls "$PWD/$build_dir"/rk4500-speechkit_*.deb
