#!/usr/bin/env bash
# Takes screenshots of the programs' windows under Xvfb, for people to look at: VoxBuilder with a
# demo project (empty and with the project open, its menus, the lists' context menus, each dialog
# with the library picker and the confirm box, the waveform panel with the trim and level dialogs,
# a compile in progress, the Edit menu and the recent projects, the focus frame, the status bar after
# Save, the messages of Help without a browser, of a missing recent project and of Empty over the
# emptied list, the questions about a project changed by another program and one that cannot be
# saved, a project opened read-only), in English and again in the Chinese edition (under zh_CN/; the
# CJK font comes from scripts/setup.sh's packages),
# and QuickBurner (disconnected, connected, after a download through the simulated chip, after a
# failed one, after one whose read-back found a flipped byte, while it retries the programmer,
# after Read chip to file, its context menu, the Programmer dialog, the progress dialog half-way,
# the pack writer pane shown by --pack-writer).
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER]   (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VOX_BUILD_DIR:-build}"
out_dir="$(realpath -m "${1:-$build_dir/screenshots}")"
# setup.sh installs what is missing, the CJK font of the Chinese edition's pictures among it.
{ [ -x "$build_dir/bin/vxtool" ] && fc-list :lang=zh | grep -q .; } || scripts/setup.sh -DVOX_TESTS=ON
rm -rf "$out_dir"
mkdir -p "$out_dir"

voxbuilder_screenshots() {
  cmake --build "$build_dir" --target vxtool voxbuilder voxbuilder_screenshots
  local vxtool="$build_dir/bin/vxtool" work home project
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' RETURN
  # The project lives where a user keeps projects; the pictures show the home folder as "~", never
  # the temporary folder.
  home="$work/home"
  mkdir -p "$home/Voice Projects"
  project="$home/Voice Projects/demo.vxproj/demo.vxproj"
  for name in hello doorbell goodbye; do
    espeak-ng -w "$work/$name-speech.wav" "$name"
    "$vxtool" convert "$work/$name-speech.wav" "$work/$name.wav" --rate 16000 >/dev/null
  done
  "$vxtool" new "$home/Voice Projects/demo.vxproj" >/dev/null
  "$vxtool" add "$project" "$work/hello.wav" "$work/doorbell.wav" "$work/goodbye.wav" >/dev/null
  "$vxtool" playlist "$project" 0 hello.wav silence:300 doorbell.wav silence:2000 goodbye.wav >/dev/null
  "$vxtool" options "$project" --mode key >/dev/null
  HOME="$home" xvfb-run -a -s "-screen 0 1280x1024x24" "$build_dir/bin/voxbuilder_screenshots" "$out_dir" "$project"
  HOME="$home" xvfb-run -a -s "-screen 0 1280x1024x24" "$build_dir/bin/voxbuilder_screenshots" "$out_dir/zh_CN" "$project" zh_CN
}

quickburner_screenshots() {
  cmake --build "$build_dir" --target quickburner_window_tests
  local run="cd \"\$1\" && QB_SCREENSHOT_DIR=\"\$2\" QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1024x768x24' \
    ./quickburner_window_tests --gtest_filter='Screenshots.*'"
  local programs
  programs="$(realpath "$build_dir/bin")"
  # The image the pictures show lives where a user keeps projects: a private /home of this run
  # (a mount only this command sees), unless the build or the pictures are under /home themselves.
  case "$programs $out_dir" in
    */home/*|/home/*) sh -c "$run" sh "$programs" "$out_dir" ;;
    *) if unshare -m mount -t tmpfs tmpfs /home 2>/dev/null; then
         unshare -m sh -c "mount -t tmpfs tmpfs /home && mkdir -p '/home/user/Voice Projects' &&
           export QB_SCREENSHOT_PROJECTS='/home/user/Voice Projects' && $run" sh "$programs" "$out_dir"
       else
         sh -c "$run" sh "$programs" "$out_dir"
       fi ;;
  esac
}

voxbuilder_screenshots
quickburner_screenshots
echo "Screenshots in $out_dir"
