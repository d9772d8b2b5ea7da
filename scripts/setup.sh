#!/usr/bin/env bash
# Installs every Debian package the build, the game, the data kit and the tests need.
# Idempotent: packages already installed are skipped; apt-get update runs only when something must be installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libstb-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  libassimp-dev libmp3lame-dev
  libgl1-mesa-dri libegl-mesa0 xvfb xauth xfonts-base
  appstream desktop-file-utils
  gnuplot-nox
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
