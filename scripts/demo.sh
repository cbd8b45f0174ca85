#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole chain on a demo project: spoken prompts from
# espeak-ng, a project made with vxtool, compiled into a flash image, inspected and played.
set -euo pipefail
cd "$(dirname "$0")/.."
# VXTOOL=PATH runs the chain with an installed vxtool instead of building one (the package test).
if [ -n "${VXTOOL:-}" ]; then
  vxtool="$VXTOOL"
else
  scripts/setup.sh
  vxtool="${VOX_BUILD_DIR:-build}/bin/vxtool"
fi

demo_dir="$(mktemp -d)"
trap 'rm -rf "$demo_dir"' EXIT
project="$demo_dir/demo.vxproj/demo.vxproj"

echo "== espeak-ng: three spoken prompts, converted to 16000 Hz"
declare -A prompts=([hello]="Hello." [doorbell]="Someone is at the door." [goodbye]="Goodbye, see you soon.")
for name in hello doorbell goodbye; do
  espeak-ng -w "$demo_dir/$name-speech.wav" "${prompts[$name]}"
  "$vxtool" convert "$demo_dir/$name-speech.wav" "$demo_dir/$name.wav" --rate 16000
done

echo "== vxtool new"
"$vxtool" new "$demo_dir/demo.vxproj"
echo "== vxtool add"
"$vxtool" add "$project" "$demo_dir/hello.wav" "$demo_dir/doorbell.wav" "$demo_dir/goodbye.wav"
echo "== vxtool playlist: equation 0 greets and rings, equation 1 says goodbye"
"$vxtool" playlist "$project" 0 hello.wav silence:300 doorbell.wav
"$vxtool" playlist "$project" 1 goodbye.wav silence:1500
echo "== vxtool options and key: key mode, DAC output, key 3 plays equation 1 without retrigger"
"$vxtool" options "$project" --mode key --dac 1 --pull-high 0
"$vxtool" key "$project" 3 --function 2 --equation 1
echo "== vxtool info"
"$vxtool" info "$project" --flash 4M
echo "== vxtool compile"
"$vxtool" compile "$project" --flash 4M
echo "== vxtool inspect"
"$vxtool" inspect "$project.bin"
echo "== vxtool play: what the module plays for each key, and key 3 rendered to a WAV file"
"$vxtool" play "$project.bin" --list
"$vxtool" play "$project.bin" --key 3 -o "$demo_dir/key3.wav"
"$vxtool" probe "$demo_dir/key3.wav"
echo "== vxtool download: into the simulated programmer's flash chip, then read back"
export RK4500_PROGRAMMER="sim:$demo_dir/chip.bin" RK4500_SIM_SIZE=4M
"$vxtool" download "$project.bin" --flash 4M
"$vxtool" flash read "$demo_dir/chip-read.bin"
cmp -n "$(stat -c %s "$project.bin")" "$project.bin" "$demo_dir/chip-read.bin" && echo "The chip holds the image."
echo "== vxtool pack: two prompts and a picture into QuickBurner's packed image, written into the chip at 0x40000"
ffmpeg -loglevel error -y -f lavfi -i testsrc=size=160x120 -frames:v 1 "$demo_dir/logo.png"
"$vxtool" pack --audio "$demo_dir/hello.wav" "$demo_dir/goodbye.wav" --image "$demo_dir/logo.png" \
  --audio-start 0x40000 --image-start 0x60000 -o "$demo_dir/pack.bin" --write
"$vxtool" inspect "$demo_dir/pack.bin"
