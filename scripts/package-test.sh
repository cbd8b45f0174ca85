#!/usr/bin/env bash
# Builds the Debian package from the build folder (scripts/package.sh), installs it on this machine
# and runs the installed programs: vxtool through the demo chain, the windows' --version offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
package="$(scripts/package.sh "$@")"
echo "== installing $package"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --reinstall "$package"
dpkg -L rk4500-speechkit | grep -E '/bin/|\.so$' | sort
echo "== QuickBurner's folder links to the program folder's libraries; the libraries are stripped"
program_folder=/usr/lib/rk4500-speechkit
for library in "$program_folder"/Quick_Burner/lib*.so; do
  if [ ! -L "$library" ] || [ "$(readlink -f "$library")" != "$program_folder/$(basename "$library")" ]; then
    echo "$library is not a link to the program folder's library" >&2
    exit 1
  fi
done
for library in "$program_folder"/lib*.so; do
  if readelf -S "$library" | grep -q '\.debug_info'; then
    echo "$library is not stripped" >&2
    exit 1
  fi
done
ls "$(dirname "$package")"/rk4500-speechkit-dbgsym_*.ddeb
echo "== the installed vxtool through the demo chain"
VXTOOL=/usr/bin/vxtool scripts/demo.sh
for program in voxbuilder quickburner; do
  if [ -e "/usr/bin/$program" ]; then
    echo "== $program --version"
    QT_QPA_PLATFORM=offscreen "/usr/bin/$program" --version
  fi
done
echo "== VoxBuilder's Chinese edition has its translations"
[ -f /usr/lib/rk4500-speechkit/translations/voxbuilder_zh_CN.qm ]
echo "== the module's code file is a configuration file that a reinstall keeps"
code_file=/etc/rk4500-speechkit/hx5122_A3_Ext_Spi_Code.bin
[ "$(readlink /usr/lib/rk4500-speechkit/hx5122_A3_Ext_Spi_Code.bin)" = "$code_file" ]
dpkg-query -W -f='${Conffiles}\n' rk4500-speechkit | grep -q "$code_file"
saved="$(mktemp)"
cp "$code_file" "$saved"
printf 'our module code' | $sudo_cmd tee "$code_file" >/dev/null
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --reinstall \
  -o Dpkg::Options::=--force-confold "$package" >/dev/null
[ "$(cat "$code_file")" = "our module code" ]
$sudo_cmd cp "$saved" "$code_file"
rm -f "$saved"
echo "The installed package works."
