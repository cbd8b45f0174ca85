#!/usr/bin/env bash
# Builds the Debian package from a clean build directory, installs it on this machine and runs
# the installed programs: vxtool through the demo chain, the windows' --version offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
package="$(scripts/package.sh "$@")"
echo "== installing $package"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --reinstall "$package"
dpkg -L rk4500-speechkit | grep -E '/bin/|\.so$' | sort
echo "== the installed vxtool through the demo chain"
VXTOOL=/usr/bin/vxtool scripts/demo.sh
for program in voxbuilder quickburner; do
  if [ -e "/usr/bin/$program" ]; then
    echo "== $program --version"
    QT_QPA_PLATFORM=offscreen "/usr/bin/$program" --version
  fi
done
echo "The installed package works."
