#!/usr/bin/env bash
# The whole store played by the autoplay player, headless on one core, with its figures:
# game and wall time to buy everything, the economy report and its plot, resident memory,
# then one more simulated hour of the store as it ended (speed in game seconds per wall
# second, memory before and after).
#
#   scripts/autoplay-full.sh [--small] [OUT_DIR]
#
# --small plays two minutes and one minute instead (a quick check that the script works).
set -euo pipefail
cd "$(dirname "$0")/.."

small=0
if [ "${1:-}" = "--small" ]; then small=1; shift; fi
out=${1:-build/autoplay-full}
play=7200   # game seconds at most for the whole store
hour=3600
if [ $small -eq 1 ]; then play=120; hour=60; fi

game=build/release/app/mint-condition
[ -x "$game" ] || { cmake --preset release > /dev/null && cmake --build --preset release -j"$(nproc)" --target mint-condition; }
rm -rf "$out"
mkdir -p "$out/save"
pin=()
command -v taskset > /dev/null && pin=(taskset -c 0)

measure() {  # measure NAME ARGS...: runs the game, keeps its output and wall time and peak memory
  local name=$1; shift
  /usr/bin/time -f '%e %M' -o "$out/$name.time" "${pin[@]}" "$game" --headless --speed 0 --seed 1 \
    --save-dir "$out/save" "$@" > "$out/$name.txt" 2>&1
  cat "$out/$name.txt"
  read -r wall peak < "$out/$name.time"
  echo "$name: ${wall} s wall, peak resident memory ${peak} kB"
}

echo "== the whole store, from a fresh save (at most $play game seconds)"
measure play --autoplay --quit-after "$play" --report "$out/economy.csv"
if command -v gnuplot > /dev/null; then scripts/plot-report.sh "$out/economy.csv" "$out/economy.png"; fi

echo "== $hour more game seconds of the store as it ended, nobody steering"
printf 'wait 3\ntap BtnTapToStart\n' > "$out/start.txt"
measure hour --quit-after "$hour" --script "$out/start.txt"
read -r wall _ < "$out/hour.time"
awk -v g="$hour" -v w="$wall" 'BEGIN { if (w > 0) printf "speed: %.0f game seconds per wall second\n", g / w }'
