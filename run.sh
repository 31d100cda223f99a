#!/usr/bin/env bash
# Sets up the machine (once), builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# A new build folder is made for Ninja (installed by the setup); one made before keeps its generator.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then export CMAKE_GENERATOR=Ninja; fi
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target mint-condition
exec build/release/app/mint-condition "$@"
