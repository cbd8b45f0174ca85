#!/usr/bin/env bash
# The speech codec benchmark: quality of MDM and APM against IMA ADPCM (and 5-bit G.726 at
# 8 kHz) on a speech corpus made with espeak-ng, and the speed of `vxtool encode` against
# `ffmpeg -c:a adpcm_ima_wav` on a 10-minute 16000 Hz file, measured in the same run.
# Usage: bench/codec/run.sh [build folder]      (needs espeak-ng, sox, ffmpeg, hyperfine)
# A build folder made here (build-bench unless given) is a Release build without the tests; one that
# exists keeps its settings. VOX_BENCH_MINUTES (10) and VOX_BENCH_RUNS (15) shorten the speed run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-bench}"
minutes="${VOX_BENCH_MINUTES:-10}"
runs="${VOX_BENCH_RUNS:-15}"
[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DVOX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake -S . -B "$build" -DVOX_BENCH=ON >/dev/null
cmake --build "$build" --target vxtool ToneCodec codec_measure >/dev/null
bin="$(cd "$build/bin" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sentences=(
  "The quick brown fox jumps over the lazy dog."
  "Please press the green button to start the machine."
  "Welcome to the voice module, your system is ready."
  "The temperature today is twenty three degrees."
  "Battery low, please connect the charger now."
  "Door open. Please close the door before leaving."
  "Your call is important to us, please stay on the line."
  "Turn left at the next crossing, then continue straight ahead."
  "The meeting starts at half past nine in room four."
  "Warning: the water level is above the safe limit."
  "Thank you for choosing our service, have a nice day."
  "Seven, eight, nine, ten. Counting is complete."
  "The alarm has been switched off by the operator."
  "Please insert your card and enter your code."
  "Her voice was soft, but every word was clear."
  "Fresh bread and hot coffee are served every morning."
  "Volume up. Volume down. Mute."
  "The printer is out of paper, please refill the tray."
  "Good evening, the lights will turn off in five minutes."
  "Speech coding keeps the words while it throws bits away."
)
parts=()
for i in "${!sentences[@]}"; do
  espeak-ng -w "$work/s$i.wav" "${sentences[$i]}"
  parts+=("$work/s$i.wav")
done
sox "${parts[@]}" "$work/corpus.wav"

snr() { "$bin/codec_measure" snr "$1" "$2"; }
bits() { # bits per sample of an encoded file: its size against the sample count of the original
  local samples
  samples=$(soxi -s "$2")
  awk -v bytes="$(stat -c %s "$1")" -v header="$3" -v n="$samples" 'BEGIN { printf "%.2f", (bytes - header) * 8 / n }'
}

declare -A result
result[reference]="agrees sample for sample"
for rate in 8000 16000; do
  in="$work/corpus$rate.wav"
  sox -D "$work/corpus.wav" -r "$rate" -b 16 "$in" # no dither: the same corpus every run
  for format in mdm apm; do
    "$bin/vxtool" encode "$in" --format "$format" >/dev/null
    "$bin/vxtool" decode "$in.rbf" "$work/$format$rate.wav" >/dev/null
    result[$format-snr-$rate]=$(snr "$in" "$work/$format$rate.wav")
    result[$format-bits]=$(bits "$in.rbf" "$in" 15)
    # The decoder written from docs/speech-codec.md must agree sample for sample.
    python3 bench/codec/decode_rbf.py "$in.rbf" "$work/ref$format$rate.wav"
    cmp -s "$work/ref$format$rate.wav" "$work/$format$rate.wav" || result[reference]="DIFFERS ($format $rate Hz)"
  done
  ffmpeg -loglevel error -y -i "$in" -c:a adpcm_ima_wav "$work/ima$rate.wav"
  ffmpeg -loglevel error -y -i "$work/ima$rate.wav" -c:a pcm_s16le "$work/imad$rate.wav"
  result[ima-snr-$rate]=$(snr "$in" "$work/imad$rate.wav")
  result[ima-bits]=$(bits "$work/ima$rate.wav" "$in" 60)
done
ffmpeg -loglevel error -y -i "$work/corpus8000.wav" -c:a g726 -code_size 5 "$work/g726.wav"
ffmpeg -loglevel quiet -y -i "$work/g726.wav" -c:a pcm_s16le "$work/g726d.wav"
result[g726-snr-8000]=$(snr "$work/corpus8000.wav" "$work/g726d.wav")

# Ten minutes at 16000 Hz: the corpus repeated, then cut.
seconds=$((minutes * 60))
repeats=$(awk -v d="$(soxi -D "$work/corpus16000.wav")" -v s="$seconds" 'BEGIN { print int(s / d) + 1 }')
long=()
for _ in $(seq "$repeats"); do long+=("$work/corpus16000.wav"); done
sox "${long[@]}" "$work/long.wav" trim 0 "$seconds"
hyperfine --warmup 2 --runs "$runs" -N --export-json "$work/speed.json" \
  -n vxtool "$bin/vxtool encode $work/long.wav" \
  -n ffmpeg "ffmpeg -loglevel error -y -i $work/long.wav -c:a adpcm_ima_wav $work/long_ima.wav" >/dev/null
# Means, and the fastest runs, which other work on the machine disturbs least.
read -r ours theirs oursMin theirsMin < <(python3 -c '
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
print(r["vxtool"]["mean"], r["ffmpeg"]["mean"], r["vxtool"]["min"], r["ffmpeg"]["min"])' "$work/speed.json")

printf '\n%-24s %12s %14s %14s\n' "codec" "bits/sample" "SNR 8000 Hz" "SNR 16000 Hz"
printf '%-24s %12s %11s dB %11s dB\n' "MDM (ours)" "${result[mdm-bits]}" "${result[mdm-snr-8000]}" "${result[mdm-snr-16000]}"
printf '%-24s %12s %11s dB %11s dB\n' "APM (ours)" "${result[apm-bits]}" "${result[apm-snr-8000]}" "${result[apm-snr-16000]}"
printf '%-24s %12s %11s dB %11s dB\n' "IMA ADPCM (ffmpeg)" "${result[ima-bits]}" "${result[ima-snr-8000]}" "${result[ima-snr-16000]}"
printf '%-24s %12s %11s dB %14s\n' "G.726 5-bit (ffmpeg)" "5.00" "${result[g726-snr-8000]}" "-"
echo "decoder written from docs/speech-codec.md: ${result[reference]}"
awk -v a="$ours" -v b="$theirs" -v amin="$oursMin" -v bmin="$theirsMin" -v minutes="$minutes" -v runs="$runs" 'BEGIN {
  printf "\nencode %d min at 16000 Hz, whole process (mean / fastest of %d):\n", minutes, runs
  printf "  vxtool encode            %4.0f ms / %4.0f ms\n", a * 1000, amin * 1000
  printf "  ffmpeg adpcm_ima_wav     %4.0f ms / %4.0f ms\n", b * 1000, bmin * 1000
  printf "speed ratio (ffmpeg time / vxtool time): %.2f on the means, %.2f on the fastest runs\n", b / a, bmin / amin
  printf "(1.0 or more: vxtool is as fast or faster)\n" }'
