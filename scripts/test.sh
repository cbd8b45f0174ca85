#!/usr/bin/env bash
# Sets everything up, builds and runs every test suite through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DVOX_TESTS=ON "$@"
ctest --test-dir "${VOX_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
