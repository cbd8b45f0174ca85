#!/usr/bin/env bash
# Builds the test suites with a sanitizer, in a build folder of its own, and runs them all through
# ctest. A report fails the test that made it.
#   scripts/sanitize.sh address [cmake options]   AddressSanitizer + UBSan, in build-asan/
#   scripts/sanitize.sh thread [cmake options]    ThreadSanitizer, in build-tsan/
# Both runs belong to the checks before work is handed over (docs/development.md).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-}"
[ $# -gt 0 ] && shift
case "$mode" in
  address)
    export VOX_BUILD_DIR=build-asan
    option=-DVOX_SANITIZE=ON
    ;;
  thread)
    export VOX_BUILD_DIR=build-tsan
    option=-DVOX_SANITIZE_THREAD=ON
    # A longer history, so that the earlier access of a report inside Qt still has its stack (and
    # its suppression a name to match).
    export TSAN_OPTIONS="second_deadlock_stack=1 history_size=7 suppressions=$PWD/tests/tsan.supp ${TSAN_OPTIONS:-}"
    ;;
  *)
    echo "usage: scripts/sanitize.sh address|thread [cmake options]" >&2
    exit 2
    ;;
esac
scripts/test.sh "$option" "$@"
