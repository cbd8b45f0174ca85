#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole chain on a demo project.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
vxtool="${VOX_BUILD_DIR:-build}/bin/vxtool"

demo_dir="$(mktemp -d)"
trap 'rm -rf "$demo_dir"' EXIT
project="$demo_dir/demo.vxproj/demo.vxproj"

echo "== vxtool new"
"$vxtool" new "$demo_dir/demo.vxproj"
echo "== vxtool info"
"$vxtool" info "$project"
