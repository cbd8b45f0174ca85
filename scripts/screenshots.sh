#!/usr/bin/env bash
# Runs VoxBuilder's window under Xvfb with a demo project and saves pictures of the window (empty
# and with the project open), its menus, each dialog and a compile in progress into
# build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VOX_BUILD_DIR:-build}"
[ -x "$build_dir/bin/vxtool" ] || scripts/setup.sh -DVOX_TESTS=ON
cmake --build "$build_dir" --target vxtool voxbuilder voxbuilder_screenshots
vxtool="$build_dir/bin/vxtool"
out="$build_dir/screenshots"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
project="$work/demo.vxproj/demo.vxproj"
for name in hello doorbell goodbye; do
  espeak-ng -w "$work/$name-speech.wav" "$name"
  "$vxtool" convert "$work/$name-speech.wav" "$work/$name.wav" --rate 16000 >/dev/null
done
"$vxtool" new "$work/demo.vxproj" >/dev/null
"$vxtool" add "$project" "$work/hello.wav" "$work/doorbell.wav" "$work/goodbye.wav" >/dev/null
"$vxtool" playlist "$project" 0 hello.wav silence:300 doorbell.wav silence:2000 goodbye.wav >/dev/null
"$vxtool" options "$project" --mode key >/dev/null

rm -rf "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build_dir/bin/voxbuilder_screenshots" "$out" "$project"
echo "Pictures in $out"
