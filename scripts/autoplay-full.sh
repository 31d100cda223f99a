#!/usr/bin/env bash
# The whole store played by the autoplay player, headless on one core, with its figures:
# game and wall time to buy everything, the economy report and its plot, resident memory,
# then one more simulated hour of the store as it ended (speed in game seconds per wall
# second, memory before and after).
#
#   scripts/autoplay-full.sh [--small] [OUT_DIR]
#
# At the end it checks the save file with sqlite3: every area and office saved open, every
# machine upgrader and every menu upgrade at its top, and the longest wait between two
# purchases under three minutes of game time; it exits 1 when any of them fails.
#
# --small plays two minutes and one minute instead (a quick check that the script works;
# the checks are reported, not enforced).
#
# Environment: AUTOPLAY_CORE (the core to run on, default 0), AUTOPLAY_FRAME_STEP (game
# seconds per frame of both runs, as --frame-step; default 1/60), AUTOPLAY_SEED (the game's
# --seed for both runs, default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-common.sh

small=0
if [ "${1:-}" = "--small" ]; then small=1; shift; fi
out=${1:-build/autoplay-full}
play=14400  # game seconds at most for the whole store
hour=3600
if [ $small -eq 1 ]; then play=120; hour=60; fi

game=build/release/app/mint-condition
[ -x "$game" ] || mc_build_game
rm -rf "$out"
mkdir -p "$out/save"
mc_pin "${AUTOPLAY_CORE:-0}"

measure() {  # measure NAME ARGS...: runs the game, keeps its output and wall time and peak memory
  local name=$1; shift
  /usr/bin/time -f '%e %M' -o "$out/$name.time" "${pin[@]}" "$game" --headless --speed 0 --seed "${AUTOPLAY_SEED:-1}" \
    --save-dir "$out/save" "$@" > "$out/$name.txt" 2>&1
  cat "$out/$name.txt"
  read -r wall peak < "$out/$name.time"
  echo "$name: ${wall} s wall, peak resident memory ${peak} kB"
}

frames=()
if [ -n "${AUTOPLAY_FRAME_STEP:-}" ]; then frames=(--frame-step "$AUTOPLAY_FRAME_STEP"); fi
echo "== the whole store, from a fresh save (at most $play game seconds${frames:+, frames of $AUTOPLAY_FRAME_STEP s})"
measure play --autoplay --quit-after "$play" --report "$out/economy.csv" "${frames[@]}"
if command -v gnuplot > /dev/null; then scripts/plot-report.sh "$out/economy.csv" "$out/economy.png"; fi

echo "== the save at the end"
# What the store sells, counted in the scene: areas and offices, machine upgraders.
read -r areas pads < <(python3 - <<'PY'
import json, sys
sys.path.insert(0, "scripts")
import economy_table as e
with open(e.SCENE) as f:
    comps = e.components(json.load(f))
areas = sum(1 for _, _, c in comps if c["type"] in ("Machine", "Shelf", "HireEmployee", "HROffice", "ManagerOffice"))
pads = sum(1 for _, _, c in comps if c["type"] == "UpgradeMachine")
print(areas, pads)
PY
)
db="$out/save/progress.db"
q() { sqlite3 "$db" "$1"; }
states="(key LIKE '%InteactableState' OR key IN ('HrOfiiceState', 'ManagerOfiiceState'))"
menu="('PlayeCapacityInt', 'PlayerMoveSpeedInt', 'spidiEmployeeCapacityInt', 'spidiEmployeeMoveSpeedInt',
  'batmanEmployeeCapacityInt', 'batmanEmployeeMoveSpeedInt', 'ironmanEmployeeCapacityInt', 'ironmanEmployeeMoveSpeedInt',
  'spidiComicItemInt', 'spidiFigureItemInt', 'drOctopusFigureIteInt', 'batmanComicItemInt', 'batmanFigureItemInt',
  'jokerFigureIteInt', 'ironComicItemInt', 'ironFigureItemInt', 'drDoomFigureIteInt')"
open_areas=$(q "SELECT count(*) FROM kv WHERE $states AND ivalue = 1")
top_pads=$(q "SELECT count(*) FROM kv WHERE key LIKE '%machineupgradecount' AND ivalue >= 5")
top_menu=$(q "SELECT count(*) FROM kv WHERE key IN $menu AND ivalue = 3")
wait=$(sed -n 's/.*Longest wait between two purchases \([0-9:]*\).*/\1/p' "$out/play.txt" | tail -1)
wait_s=$(awk -F: -v w="${wait:-99:99:99}" 'BEGIN { n = split(w, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }')
echo "areas and offices open: $open_areas of $areas"
echo "machine upgraders at the top: $top_pads of $pads"
echo "menu upgrades at the top: $top_menu of 17"
echo "longest wait between two purchases: ${wait:-none} (${wait_s} s)"
ok=1
[ "$open_areas" -eq "$areas" ] && [ "$top_pads" -eq "$pads" ] && [ "$top_menu" -eq 17 ] && [ "$wait_s" -lt 180 ] || ok=0
if [ $ok -eq 1 ]; then echo "save check: PASS"; else echo "save check: FAIL"; fi

echo "== $hour more game seconds of the store as it ended, the player standing on the money pile"
# At the top walking speed of 8: 7.3 m right, then 6.6 m on, each in one whole second, so
# that the walk is the same at any frame length that divides a tenth of a second.
printf 'wait 3\ntap BtnTapToStart\nwait 0.5\nstick 0.9125 0\nwait 1\nstick 0 0.825\nwait 1\nstick 0 0\n' > "$out/start.txt"
# --soak: a line per game minute, and resident memory at the first and the last of them.
measure hour --quit-after "$hour" --script "$out/start.txt" --soak "${frames[@]}" ||
  echo "the soak check reported faults (above)"
read -r wall _ < "$out/hour.time"
awk -v g="$hour" -v w="$wall" 'BEGIN { if (w > 0) printf "speed: %.0f game seconds per wall second\n", g / w }'
[ $ok -eq 1 ] || [ $small -eq 1 ] || exit 1
