#!/usr/bin/env bash
# Kill test: the built-in player plays one save, and the game is killed (SIGKILL) at N random
# moments, then started again on the same save. After every kill the save must open cleanly,
# and its value (scripts/store_value.py) must never go down, never rise by more than customers
# could have paid in the time the game ran, and nothing bought may become unbought.
#
#   scripts/kill-test.sh [N] [SEED]      (default 20 kills, seed 1)
#
# Environment: KILL_MAX_WAIT (longest wall seconds before a kill, default 3), KILL_SPEED (game
# seconds per wall second, default 40), KILL_FRAME_STEP (game seconds per frame, as
# --frame-step; default 1/60), MC_BINARY (the game to test; default: build it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/run-common.sh
kills=${1:-20}
seed=${2:-1}
max_wait=${KILL_MAX_WAIT:-3}
speed=${KILL_SPEED:-40}
frame_step=${KILL_FRAME_STEP:-}

mc_find_game
mc_work_dir mc-kill-test
mkdir -p "$work/save" "$work/fresh"

# The starting prices of every station: a state dump of the store on an empty save.
mc_dump_fresh "$work/fresh" "$work/start.json"

python3 - "$kills" "$seed" "$max_wait" "$speed" "$MC_BINARY" "$work" "$frame_step" <<'PY'
import glob, json, os, random, shutil, signal, subprocess, sys, time
sys.path.insert(0, "scripts")
import station_table
import store_value

kills, seed, max_wait, speed, binary, work, frame_step = sys.argv[1:8]
frames = ["--frame-step", frame_step] if frame_step else []
kills, seed, max_wait, speed = int(kills), int(seed), float(max_wait), float(speed)
save = os.path.join(work, "save")
with open(os.path.join(work, "start.json")) as f:
    dump = json.load(f)
start = store_value.start_prices(dump)

# The most one served customer can pay: every product it may want at the top price level
# (unit price times 4), and the register serves at most one customer a second.
base_capacity = 1
for c in station_table.components(dump):
    if c.get("type") == "Customer":
        base_capacity = max(base_capacity, int(c.get("BaseCapacity", 1)))
most_per_second = base_capacity * 3 * 4

def snapshot():
    check = os.path.join(work, "check")
    shutil.rmtree(check, ignore_errors=True)
    os.makedirs(check)
    for path in glob.glob(os.path.join(save, "progress.db*")):
        shutil.copy(path, check)
    db = os.path.join(check, "progress.db")
    if not os.path.exists(db):
        return 0, {}, set()
    total, parts, bought = store_value.value(start, store_value.read_save(db))
    return total, parts, bought

rng = random.Random(seed)
prev_value, _, prev_bought = snapshot()
prev_value = max(prev_value, start[4])  # the tutorial bills are there from the start
failures = 0
print("kill  after(s)   value   change  bought  result")
for i in range(1, kills + 1):
    # Moments spread over start-up (the first second: loading, restoring, the first saves)
    # and play (purchases, carrying, collecting, saving).
    wait = rng.uniform(0.05, 1.0) if rng.random() < 0.3 else rng.uniform(1.0, max_wait)
    game = subprocess.Popen([binary, "--headless", "--speed", str(speed), "--autoplay", "--seed", str(seed + i),
                             "--save-dir", save] + frames, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(wait)
    game.send_signal(signal.SIGKILL)
    _, err = game.communicate()
    problems = []
    if glob.glob(os.path.join(save, "progress.db.damaged*")):
        problems.append("the save was found damaged")
    if b"damaged" in err:
        problems.append("the game said the save was damaged")
    try:
        value, parts, bought = snapshot()
    except Exception as e:  # a file that does not open cleanly
        value, parts, bought = prev_value, {}, prev_bought
        problems.append(str(e))
    change = value - prev_value
    if change < 0:
        problems.append("value went down: %s" % parts)
    # Game time run: at most speed x wall time, plus the 2 s loading screen.
    if change > most_per_second * (speed * wait + 3):
        problems.append("value rose by more than customers could pay")
    lost = prev_bought - bought
    if lost:
        problems.append("unbought: %s" % ", ".join(sorted(lost)))
    print("%4d  %8.2f  %6d  %+7d  %6d  %s" % (i, wait, value, change, len(bought), "; ".join(problems) or "ok"))
    sys.stdout.flush()
    failures += bool(problems)
    prev_value, prev_bought = max(prev_value, value), prev_bought | bought
print("kill test: %d kills, %d failed; value %d, %d things bought" % (kills, failures, prev_value, len(prev_bought)))
sys.exit(1 if failures else 0)
PY
