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
# A path starting with "/" is one on the current drive (Z:, Wine's Linux root), not an option.
win info "$other" > "$work/info-rooted.txt"
grep -q "hello.wav" "$work/info-rooted.txt"

# Both systems compile both projects into the same images.
for made in "$project" "$other"; do
  win compile "$(winpath "$made")" > /dev/null || true
  cp "$made.bin" "$work/windows.bin"
  lin compile "$made" > /dev/null || true
  cmp "$work/windows.bin" "$made.bin"
done
# A project in a folder named outside ASCII, with a sound of such a name: made, filled, compiled
# and shown by the Windows vxtool, whose command line and console carry the names as they are; the
# Linux one reads the same project and compiles the same image.
unicode="$work/Zoë/声音"
sound="Grüße 你好.wav"
mkdir -p "$unicode"
cp "$sounds"/hello.wav "$unicode/$sound"
named="$unicode/demo.vxproj/demo.vxproj"
win new "$(winpath "$unicode/demo.vxproj")"
win add "$(winpath "$named")" "$(winpath "$unicode/$sound")"
win compile "$(winpath "$named")" > /dev/null || true
cp "$named.bin" "$work/unicode-windows.bin"
win info "$(winpath "$named")" > "$work/info-unicode-windows.txt"
grep -qF "$sound" "$work/info-unicode-windows.txt"
grep -qF 'Zoë\\声音' "$work/info-unicode-windows.txt" # the path, its separators escaped
lin info "$named" > "$work/info-unicode-linux.txt"
grep -qF "$sound" "$work/info-unicode-linux.txt"
lin compile "$named" > /dev/null || true
cmp "$work/unicode-windows.bin" "$named.bin"

# Wine shows a Linux link as the file it points to. The Windows vxtool's image replaces a link in
# its place: the user's file behind it, outside the project, is neither deleted nor written.
echo "not the project's" > "$work/outside.bin"
ln -sf "$work/outside.bin" "$named.bin"
win compile "$(winpath "$named")" > /dev/null || true
[[ $(cat "$work/outside.bin") == "not the project's" && ! -L $named.bin ]]
cmp "$work/unicode-windows.bin" "$named.bin"

echo "Projects cross between Windows and Linux, also under a path outside ASCII or given from the drive's root, and compile to the same images"
