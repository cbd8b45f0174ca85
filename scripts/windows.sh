#!/usr/bin/env bash
# The Windows build: vxtool.exe and the run-time libraries (ToneCodec.dll, PictureKit.dll,
# HX3301HidDriver.dll) cross-compiled with Debian's MinGW-w64 into build-windows/bin, and the
# core test suites run there under Wine. Installs the cross compiler, Wine and zlib for MinGW
# from Debian's packages when they are missing (as root, or through sudo).
#   scripts/windows.sh            build and test
#   scripts/windows.sh --build    build only
# VOX_WINDOWS_BUILD_DIR names another build folder, absolute or relative to the source tree.
# The check across systems (tests/windows/crosssystem.sh) uses the Linux vxtool of build/ (or
# $VOX_BUILD_DIR), which scripts/test.sh makes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VOX_WINDOWS_BUILD_DIR:-build-windows}
packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 libcli11-dev nlohmann-json3-dev libstb-dev googletest)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing ${missing[*]}"
  as_root=()
  [[ $(id -u) == 0 ]] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[[ -f /etc/profile.d/voxccache.sh ]] && source /etc/profile.d/voxccache.sh
start=$SECONDS
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVOX_TESTS=ON
cmake --build "$build" -j2
echo "==== Windows build took $((SECONDS - start)) s"
[[ ${1:-} == --build ]] && exit 0

# Wine keeps its settings in a prefix of the build's own (an absolute path, whether the build
# folder is given as one or relative to the source tree); the first start makes it.
WINEPREFIX=$(realpath "$build")/wineprefix
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
start=$SECONDS
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  wineboot --init >/dev/null 2>&1
  wineserver --wait
  echo "==== Wine's first start took $((SECONDS - start)) s"
fi
start=$SECONDS
wineserver --persistent=60 # one server for all the test runs, not one per run
status=0
ctest --test-dir "$build" --output-on-failure -j2 || status=$?
# Projects cross between the two systems: needs the Linux vxtool of the tested build.
linux=${VOX_BUILD_DIR:-build}/bin
if [[ -x $linux/vxtool ]]; then
  tests/windows/crosssystem.sh "$build/bin" "$linux" || status=$?
else
  echo "No Linux vxtool in $linux: build it first (scripts/test.sh) for the check across the two systems"
  status=1
fi
wineserver --kill || true
echo "==== Windows tests took $((SECONDS - start)) s"
exit $status
