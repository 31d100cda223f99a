#!/usr/bin/env bash
# Sets up the machine (once), builds everything and runs the whole test suite twice:
# an optimised build, and a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

# Render tests need a display; without one, a private virtual one is started.
if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  read -r -u 3 display_number
  export DISPLAY=":${display_number}"
  xvfb_pid=$(pgrep -n Xvfb || true)
  trap '[ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  echo "test: started Xvfb on $DISPLAY"
fi

jobs=$(nproc)
for preset in release asan; do
  echo "test: === $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
echo "test: all green in both builds"
