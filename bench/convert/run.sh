#!/usr/bin/env bash
# The conversion benchmark: `vxtool convert` side by side with ffmpeg (soxr resampler) and
# sox (rate -v), all in one run on the same inputs.
#
#  1. speed: a 10-minute 44100 Hz stereo WAV, MP3 and WMA converted to 16000 Hz mono; prints the
#     time ratios (goal: vxtool no slower than ffmpeg with soxr on each input);
#  2. resampling quality, 44100 -> 8000 Hz: a 3.6 kHz tone must pass within 0.1 dB, 4.4 kHz and
#     6 kHz tones must alias below -100 dB;
#  3. length: a 10 s WAV, MP3 and WMA converted to 16000 Hz must hold 160000 samples (within one).
#
# Usage: bench/convert/run.sh     (VOX_BENCH_MINUTES, VOX_BENCH_RUNS and VOX_BUILD_DIR change the defaults)
# Needs ffmpeg, sox with its MP3 handler (libsox-fmt-mp3) and hyperfine (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${VOX_BUILD_DIR:-build}"
minutes="${VOX_BENCH_MINUTES:-10}"
runs="${VOX_BENCH_RUNS:-5}"
cmake -S . -B "$build" -G Ninja -DVOX_BENCH=ON >/dev/null
cmake --build "$build" --target vxtool bench_wavmeasure >/dev/null
vxtool="$PWD/$build/bin/vxtool"
measure="$PWD/$build/bin/bench_wavmeasure"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

ff() { ffmpeg -nostdin -v error -y "$@"; }

# Converts $1 to $3 Hz mono 16-bit WAV $2 with tool $4.
convert_with() {
  local input="$1" output="$2" rate="$3" tool="$4"
  case "$tool" in
    vxtool) "$vxtool" convert "$input" "$output" --rate "$rate" 2>/dev/null ;;
    ffmpeg) ff -i "$input" -af aresample=resampler=soxr -ar "$rate" -ac 1 -c:a pcm_s16le "$output" ;;
    sox) sox "$input" -b 16 "$output" channels 1 rate -v "$rate" ;;
  esac
}

# sox has no WMA reader.
tools_for() { if [ "$1" = wma ]; then echo "vxtool ffmpeg"; else echo "vxtool ffmpeg sox"; fi; }

echo "== Speed: ${minutes}-minute 44100 Hz stereo input to 16000 Hz mono (hyperfine, ${runs} runs each)"
seconds=$((minutes * 60))
ff -f lavfi -i "sine=f=440:r=44100:d=$seconds" -f lavfi -i "anoisesrc=r=44100:d=$seconds:a=0.1:seed=7" \
   -filter_complex "[0][1]amerge=inputs=2" -c:a pcm_s16le long.wav
ff -i long.wav -b:a 128k long.mp3
ff -i long.wav -b:a 128k long.wma
for kind in wav mp3 wma; do
  commands=()
  for tool in $(tools_for "$kind"); do
    commands+=(-n "$tool" "$(declare -f convert_with ff); vxtool='$vxtool'; convert_with long.$kind out-$tool.wav 16000 $tool")
  done
  hyperfine --style none --warmup 1 --runs "$runs" --export-json "speed-$kind.json" --shell bash "${commands[@]}" >/dev/null
  python3 - "$kind" "speed-$kind.json" <<'PY'
import json, sys
kind, path = sys.argv[1], sys.argv[2]
results = {r["command"]: r for r in json.load(open(path))["results"]}
ours = results["vxtool"]["mean"]
line = f"{kind.upper():4} vxtool {ours:6.2f} s"
for peer in ("ffmpeg", "sox"):
    if peer in results:
        theirs = results[peer]["mean"]
        line += f" | {peer} {theirs:6.2f} s, vxtool/{peer} = {ours / theirs:.2f}"
print(line + ("   (goal met)" if ours <= results["ffmpeg"]["mean"] else "   (slower than ffmpeg)"))
PY
done

echo
echo "== Resampling quality, 44100 -> 8000 Hz (level in dB against the input tone; alias at the folded frequency)"
printf "%-8s %22s %22s %22s\n" tool "3600 Hz passes (0.1)" "4400 Hz -> 3600 (<-100)" "6000 Hz -> 2000 (<-100)"
for frequency in 3600 4400 6000; do
  ff -f lavfi -i "aevalsrc=0.9*sin(2*PI*$frequency*t):s=44100:d=5" -c:a pcm_s16le "tone$frequency.wav"
done
for tool in vxtool ffmpeg sox; do
  row=("$tool")
  for pair in 3600:3600 4400:3600 6000:2000; do
    convert_with "tone${pair%%:*}.wav" "q-$tool.wav" 8000 "$tool"
    level="$("$measure" "q-$tool.wav" "${pair##*:}" | cut -d' ' -f3)"
    row+=("$(python3 -c "print(f'{$level - 20 * __import__(\"math\").log10(0.9):+.3f} dB')")")
  done
  printf "%-8s %22s %22s %22s\n" "${row[@]}"
done

echo
echo "== Length: a 10 s 44100 Hz stereo sound to 16000 Hz (expected 160000 samples)"
ff -f lavfi -i "sine=f=440:r=44100:d=10" -f lavfi -i "anoisesrc=r=44100:d=10:a=0.1:seed=3" \
   -filter_complex "[0][1]amerge=inputs=2" -c:a pcm_s16le ten.wav
ff -i ten.wav -b:a 128k ten.mp3
ff -i ten.wav -b:a 128k ten.wma
printf "%-5s" input; for tool in vxtool ffmpeg sox; do printf " %18s" "$tool"; done; echo
for kind in wav mp3 wma; do
  printf "%-5s" "${kind^^}"
  for tool in vxtool ffmpeg sox; do
    if [[ " $(tools_for "$kind") " != *" $tool "* ]]; then printf " %18s" "n/a"; continue; fi
    convert_with "ten.$kind" "len-$tool.wav" 16000 "$tool"
    samples="$("$measure" "len-$tool.wav" | cut -d' ' -f1)"
    printf " %10s (%+5d)" "$samples" "$((samples - 160000))"
  done
  echo
done
