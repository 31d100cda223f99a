#!/usr/bin/env bash
# Soak test: the whole store bought, with every employee hired and customers coming, runs
# headless at full speed for HOURS game hours (fractions allowed: 0.1 is six minutes), the
# player standing on the money pile. Every
# game minute the game checks (--soak) that each pooled product is in exactly one place, no
# customer or employee is stuck, no pool keeps growing, and resident memory stays flat. It
# prints a line per check and a summary; the exit status is non-zero on any fault.
#
#   scripts/soak.sh [HOURS] [SEED]       (default 8 hours, seed 1)
#
# Environment: SOAK_FRAME_STEP (game seconds per frame, as --frame-step; default 1/60),
# MC_BINARY (the game to test; default: build it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-common.sh
hours=${1:-8}
seed=${2:-1}

mc_find_game
mc_work_dir mc-soak
mkdir -p "$work/save"

# A save of the fresh store, and the scene's state to work out what buying everything sets.
mc_dump_fresh "$work/save" "$work/start.json"
python3 scripts/bought_store.py "$work/start.json" "$work/save/progress.db"

# The player taps the main menu's start once the store has loaded, walks from the door to
# the register's money pile (along the front wall, then up beside the queue lane: at the top
# walking speed of 8, 7.3 m right and 6.6 m on, each in one whole second, the same walk at
# any frame length that divides a tenth of a second) and stands there collecting, leaving
# the store to its staff and customers. Without anyone collecting, the bills customers pay
# would pile up for ever.
cat >"$work/start.txt" <<'SCRIPT'
wait 4
tap BtnTapToStart
wait 0.5
stick 0.9125 0
wait 1
stick 0 0.825
wait 1
stick 0 0
SCRIPT
frames=()
if [ -n "${SOAK_FRAME_STEP:-}" ]; then frames=(--frame-step "$SOAK_FRAME_STEP"); fi

seconds=$(python3 -c "print(int(float('$hours') * 3600) + 5)")
start=$(date +%s.%N)
status=0
"$MC_BINARY" --headless --speed 0 --soak --script "$work/start.txt" --seed "$seed" --quit-after "$seconds" --save-dir "$work/save" "${frames[@]}" || status=$?
wall=$(python3 -c "import time; print('%.1f' % (time.time() - $start))")
echo "soak: $hours game hours in $wall s wall, exit status $status"
exit "$status"
