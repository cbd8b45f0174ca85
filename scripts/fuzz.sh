#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for SECONDS (default 60).
# libFuzzer needs clang, so this is a build of its own, of only what the fuzzers link: the readers
# and their core libraries, without the windows.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CC=clang CXX=clang++ VOX_BUILD_DIR=build-fuzz VOX_BUILD_TARGETS=fuzzers scripts/setup.sh -DVOX_FUZZ=ON -DVOX_TESTS=OFF \
  -DVOX_GUI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
shopt -s nullglob
for fuzzer in build-fuzz/bin/fuzz_*; do
  name="$(basename "$fuzzer")"
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/data/fuzz/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  echo "== $name for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 "$corpus" $seeds
done
