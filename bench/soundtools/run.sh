#!/usr/bin/env bash
# The sound measuring benchmark: `vxtool info` measuring a full library (510 sounds of 2 s at
# 16000 Hz: silent ends, peak and loudness of each) side by side with ffmpeg's ebur128 filter
# measuring the same files, one after the other, in one run. Prints the time ratio
# (goal: vxtool at most half of ffmpeg's time).
#
# Usage: bench/soundtools/run.sh     (VOX_BUILD_DIR changes the build folder; VOX_BENCH_SOUNDS the
#        number of sounds, 510 unless set, for a quicker look on a busy machine)
# Needs ffmpeg and python3 (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${VOX_BUILD_DIR:-build}"
sounds="${VOX_BENCH_SOUNDS:-510}"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target vxtool >/dev/null
vxtool="$PWD/$build/bin/vxtool"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# 510 spoken-prompt-like sounds: silence, a noisy tone of varying level and pitch, silence.
mkdir sounds
python3 - "$sounds" <<'PY'
import math, random, struct, sys, wave
rate = 16000
for n in range(int(sys.argv[1])):
    rng = random.Random(n)
    lead, tail = rng.randint(50, 400), rng.randint(50, 400)
    amplitude, frequency = rng.uniform(0.05, 0.8), rng.uniform(150, 900)
    frames = []
    for i in range(2 * rate):
        ms = i * 1000 // rate
        loud = lead <= ms < 2000 - tail
        value = amplitude * (0.7 * math.sin(2 * math.pi * frequency * i / rate) + 0.3 * rng.uniform(-1, 1)) if loud else 0.0
        frames.append(struct.pack("<h", int(value * 32767)))
    with wave.open(f"sounds/s{n:03d}.wav", "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate); w.writeframes(b"".join(frames))
PY
"$vxtool" new library.vxproj >/dev/null
"$vxtool" add library.vxproj/library.vxproj sounds/*.wav >/dev/null

now() { date +%s.%N; }

start=$(now)
"$vxtool" info library.vxproj/library.vxproj --json >info.json
ours=$(python3 -c "print($(now) - $start)")

start=$(now)
for file in sounds/*.wav; do
  ffmpeg -nostdin -nostats -hide_banner -i "$file" -filter_complex ebur128 -f null - 2>/dev/null
done
theirs=$(python3 -c "print($(now) - $start)")

measured=$(python3 -c "import json; print(len(json.load(open('info.json'))['soundFigures']['sounds']))")
python3 - "$ours" "$theirs" "$measured" <<'PY'
import sys
ours, theirs, measured = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
ratio = ours / theirs
print(f"Measuring {measured} sounds of 2 s at 16000 Hz: vxtool info {ours:.2f} s | ffmpeg ebur128 {theirs:.2f} s, "
      f"vxtool/ffmpeg = {ratio:.3f}" + ("   (goal met: at most 0.5)" if ratio <= 0.5 else "   (goal missed: above 0.5)"))
PY
