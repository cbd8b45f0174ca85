#!/usr/bin/env bash
# The download benchmark: `vxtool download` of an 8 MiB image through flashrom's dummy
# programmer (erase, write in 16 KiB chunks, verify) side by side with `flashrom -w` of the
# same image on the same emulated chip, in one run; then the peak memory of downloads of
# growing images, which must stay flat because the file is streamed through one 16 KiB buffer;
# then the erase of a small image: the blocks it covers against the whole chip.
#
# Goals: vxtool takes at most 1.5 x the time of flashrom -w; a 64 KiB download on a realistic
# 8 MiB simulated chip takes a tenth of the whole-chip erase's time or less.
# Usage: bench/download/run.sh     (VOX_BENCH_RUNS and VOX_BUILD_DIR change the defaults)
# Needs flashrom, libflashrom-dev and hyperfine (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${VOX_BUILD_DIR:-build}"
runs="${VOX_BENCH_RUNS:-10}"
cmake -S . -B "$build" -G Ninja -DVOX_FLASHROM=ON >/dev/null
cmake --build "$build" --target vxtool HX3301HidDriver >/dev/null
vxtool="$PWD/$build/bin/vxtool"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# Keep the user's own programmer settings and simulated chip out of it.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset RK4500_SIM_FAULTS RK4500_SIM_TIMING RK4500_SIM_SIZE

chip_name="MX25L6436E/MX25L6445E/MX25L6465E/MX25L6473E/MX25L6473F"
mib=$((1024 * 1024))
erased_chip() { head -c $((8 * mib)) /dev/zero | tr '\0' '\377' > "$1"; }
head -c $((8 * mib)) /dev/urandom > image.bin

echo "== Speed: 8 MiB image into flashrom's dummy $chip_name (hyperfine, $runs runs each)"
export RK4500_PROGRAMMER="flashrom:dummy:emulate=MX25L6436,image=$work/chip-vxtool.bin"
export RK4500_FLASHROM_CHIP="$chip_name"
# Each command starts from an erased chip of its own (one --prepare per command, in order).
prepare="$(declare -f erased_chip); mib=$mib; erased_chip"
hyperfine --style none --shell bash --warmup 1 --runs "$runs" --export-json speed.json \
  --prepare "$prepare chip-vxtool.bin" --prepare "$prepare chip-flashrom.bin" \
  -n vxtool "'$vxtool' download image.bin --flash 64M >/dev/null 2>&1" \
  -n flashrom "flashrom -p dummy:emulate=MX25L6436,image=chip-flashrom.bin -c '$chip_name' -w image.bin >/dev/null 2>&1" \
  >/dev/null
for chip in chip-vxtool.bin chip-flashrom.bin; do
  cmp -s image.bin "$chip" || { echo "FAIL: $chip does not hold the image"; exit 1; }
done
python3 - speed.json <<'PY'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
ratio = results["vxtool"] / results["flashrom"]
print(f"vxtool download {results['vxtool']:.3f} s   flashrom -w {results['flashrom']:.3f} s   "
      f"ratio {ratio:.2f} (goal <= 1.5) {'OK' if ratio <= 1.5 else 'SLOWER THAN GOAL'}")
PY

echo "== Peak memory (max RSS) of a download, by image size"
printf '%-8s %14s %14s\n' image "flashrom (KiB)" "sim (KiB)"
flashrom_all=(); sim_all=()
for size in 1 2 4 8; do
  head -c $((size * mib)) /dev/urandom > "image-$size.bin"
  erased_chip chip-vxtool.bin
  flashrom_rss=$(/usr/bin/time -f %M "$vxtool" download "image-$size.bin" --flash 64M 2>&1 >/dev/null | tail -1)
  sim_rss=$(RK4500_PROGRAMMER="sim:$work/sim.bin" /usr/bin/time -f %M "$vxtool" download "image-$size.bin" \
              --flash 64M 2>&1 >/dev/null | tail -1)
  printf '%-8s %14s %14s\n' "${size} MiB" "$flashrom_rss" "$sim_rss"
  flashrom_all+=("$flashrom_rss"); sim_all+=("$sim_rss")
done
# Flat: from 1 MiB to 8 MiB the peak grows by less than 1 MiB on each back end.
python3 - "${flashrom_all[*]}" "${sim_all[*]}" <<'PY'
import sys
for name, values in zip(("flashrom", "sim"), sys.argv[1:]):
    kib = [int(v) for v in values.split()]
    growth = kib[-1] - kib[0]
    print(f"{name}: peak grows {growth} KiB from 1 to 8 MiB -> {'flat' if growth < 1024 else 'NOT FLAT'}")
PY

echo "== Erase: a 64 KiB image on an 8 MiB chip, the blocks it covers against the whole chip"
head -c $((64 * 1024)) /dev/urandom > small.bin
{ cat small.bin; head -c $((8 * mib - 64 * 1024)) /dev/zero | tr '\0' '\377'; } > small-padded.bin
seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || { echo "FAIL: $*"; exit 1; }; end=$(date +%s.%N); python3 -c "print(f'{$end - $start:.2f}')"; }
erased_chip sim-real.bin
blocks=$(RK4500_PROGRAMMER="sim:$work/sim-real.bin" RK4500_SIM_TIMING=realistic seconds "$vxtool" download small.bin --flash 64M)
whole=$(RK4500_PROGRAMMER="sim:$work/sim-real.bin" RK4500_SIM_TIMING=realistic seconds "$vxtool" download small.bin --flash 64M --erase-chip)
erased_chip chip-vxtool.bin
dummy=$(seconds "$vxtool" download small.bin --flash 64M)
erased_chip chip-flashrom.bin
flashrom_w=$(seconds flashrom -p dummy:emulate=MX25L6436,image=chip-flashrom.bin -c "$chip_name" -w small-padded.bin)
printf '%-44s %8s s\n' "simulated chip (realistic), blocks covered" "$blocks" \
  "simulated chip (realistic), whole chip first" "$whole" \
  "flashrom dummy chip, vxtool download" "$dummy" "flashrom dummy chip, flashrom -w" "$flashrom_w"
python3 -c "r = $blocks / $whole; print(f'blocks / whole chip: {r:.2f} (goal <= 0.10) ' + ('OK' if r <= 0.10 else 'SLOWER THAN GOAL'))"
