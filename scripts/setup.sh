#!/usr/bin/env bash
# Installs what Zanvik needs on Debian 12, and nothing that is already there.
# Usage: setup.sh [run | windows | all]   run: build and start the clock; windows: build
# zanvik.exe and its installer; all (the default): everything the tests and benchmarks use as well.
set -euo pipefail

run=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxkbcommon-dev libxcb1-dev
  libcanberra-dev sound-theme-freedesktop fonts-liberation2 gettext qt6-translations-l10n
)
windows=(cmake ninja-build g++-mingw-w64-x86-64-posix nsis gettext)
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils x11-xkb-utils xdotool xclip dbus imagemagick strace libxdamage-dev
  at-spi2-core python3-gi gir1.2-atspi-2.0 fonts-urw-base35
  desktop-file-utils appstream dpkg-dev lintian file python3
  googletest wine fonts-wine openbox fonts-noto-cjk
  orca speech-dispatcher speech-dispatcher-espeak-ng
  locales
)
case "${1:-all}" in
  run) packages=("${run[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  all) packages=("${run[@]}" "${windows[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [run | windows | all]" >&2; exit 2 ;;
esac

# The repository's own hooks (.githooks/), for a clone that commits.
if git -C "$(dirname "$0")/.." rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$(dirname "$0")/.." config core.hooksPath .githooks
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
# Wait for another apt (an unattended upgrade, say) rather than fail at once.
lock=(-o DPkg::Lock::Timeout=300)
$sudo apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
