#!/usr/bin/env bash
# Installs what the build needs (Debian 12 packages), then configures and builds into build/.
# Usage: scripts/setup.sh [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ clang libclang-rt-dev pkg-config
  libgtest-dev libgmock-dev zlib1g-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libsoxr-dev libebur128-dev
  libflashrom-dev flashrom
  ffmpeg espeak-ng sox libsox-fmt-mp3 hyperfine python3
  qt6-base-dev qt6-multimedia-dev libgl-dev xvfb xauth fonts-dejavu-core libstb-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n fonts-wqy-microhei
  pandoc help2man librsvg2-bin desktop-file-utils shared-mime-info strace time
  pulseaudio pulseaudio-utils
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir="${VOX_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja "$@"
# VOX_BUILD_TARGETS narrows the build to some targets (the fuzz run builds only the fuzzers).
cmake --build "$build_dir" ${VOX_BUILD_TARGETS:+--target $VOX_BUILD_TARGETS}
