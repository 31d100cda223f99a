#!/usr/bin/env bash
# Sets up the machine (once), builds everything and runs the whole test suite twice:
# an optimised build, and a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

# Render tests need a display; without one, a private virtual one is started.
if [ -z "${DISPLAY:-}" ]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "test: Xvfb did not start, so the render tests cannot run" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$display_file")"
  echo "test: started Xvfb on $DISPLAY"
fi

# A new build folder is made for Ninja where it is installed (scripts/setup.sh installs it): it
# starts each file as soon as what it needs is there. A folder made before keeps its generator.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then export CMAKE_GENERATOR=Ninja; fi
jobs=$(nproc)
for preset in release asan; do
  echo "test: === $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  # CTest starts the slowest tests first once it knows their times; a build folder that has
  # none yet borrows the times of the optimised build's last run (the same tests).
  costs=Testing/Temporary/CTestCostData.txt
  if [ "$preset" != release ] && [ -f "build/release/$costs" ] && [ ! -f "build/$preset/$costs" ]; then
    mkdir -p "build/$preset/Testing/Temporary"
    cp "build/release/$costs" "build/$preset/$costs"
  fi
  ctest --preset "$preset" -j"$jobs"
done
# The saved progress survives kills at random moments of play.
MC_BINARY=build/release/app/mint-condition scripts/kill-test.sh 6
# The bought store plays on its own without losing, doubling or piling up anything.
MC_BINARY=build/release/app/mint-condition scripts/soak.sh 0.05
# The long autoplay check's small mode: two game minutes of play, then one on the money pile.
scripts/autoplay-full.sh --small build/autoplay-small >/dev/null
echo "test: all green in both builds"
