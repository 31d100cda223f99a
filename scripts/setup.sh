#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Non-interactive and idempotent: only missing packages are installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config lld
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libepoxy-dev libglm-dev libbullet-dev librecast-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libtweeny-dev
  libcli11-dev libspdlog-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri mesa-utils
  clang libclang-rt-14-dev python3
  gnuplot-nox
  clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
