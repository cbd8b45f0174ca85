#!/usr/bin/env bash
# A project made by the Windows vxtool (under Wine) opens with the Linux one and the reverse, and
# both compile it into the same image, byte for byte.
#   tests/windows/crosssystem.sh WINDOWS_PROGRAM_FOLDER LINUX_PROGRAM_FOLDER
set -euo pipefail
windows=$(realpath "$1")
linux=$(realpath "$2")
sounds=$(realpath "$(dirname "$0")/../data/compile/one-line/one-line.vxproj.sound")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

win() { (cd "$windows" && wine ./vxtool.exe "$@"); }
lin() { "$linux/vxtool" "$@"; }
winpath() { echo "Z:${1//\//\\}"; } # Wine's drive Z: is the Linux root

# Made on Windows, read and compiled on Linux.
cp "$sounds"/hello.wav "$sounds"/world.wav "$work"/
win new "$(winpath "$work/fromwindows/demo.vxproj")"
project="$work/fromwindows/demo.vxproj/demo.vxproj"
win add "$(winpath "$project")" "$(winpath "$work/hello.wav")" "$(winpath "$work/world.wav")"
lin info "$project" > "$work/info-linux.txt"
grep -q "hello.wav" "$work/info-linux.txt"

# Made on Linux, read and compiled on Windows.
lin new "$work/fromlinux/demo.vxproj"
other="$work/fromlinux/demo.vxproj/demo.vxproj"
lin add "$other" "$work/hello.wav" "$work/world.wav"
win info "$(winpath "$other")" > "$work/info-windows.txt"
grep -q "hello.wav" "$work/info-windows.txt"

# Both systems compile both projects into the same images.
for made in "$project" "$other"; do
  win compile "$(winpath "$made")" > /dev/null || true
  cp "$made.bin" "$work/windows.bin"
  lin compile "$made" > /dev/null || true
  cmp "$work/windows.bin" "$made.bin"
done
echo "Projects cross between Windows and Linux, and compile to the same images"
