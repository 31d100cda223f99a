#!/usr/bin/env bash
# Prints where a Ninja build spent its time, from the build folder's .ninja_log: the slowest
# steps (compiles and links), then the total per target.
#   scripts/build-times.sh [BUILD_DIR] [COUNT]   (defaults: build/release, 20)
set -euo pipefail
dir=${1:-build/release}
count=${2:-20}
log="$dir/.ninja_log"
if [ ! -f "$log" ]; then
  echo "build-times: no $log (only a Ninja build keeps one)" >&2
  exit 1
fi
# A step built again appears again further down: its last line wins.
awk -F'\t' '!/^#/ { step[$4] = ($2 - $1) / 1000.0 }
  END { for (s in step) printf "%8.1f  %s\n", step[s], s }' "$log" | sort -rn >"${TMPDIR:-/tmp}/build-times.$$"
trap 'rm -f "${TMPDIR:-/tmp}/build-times.$$"' EXIT
awk '{ total += $1 } END { printf "build-times: %d steps, %.0f s of work\n", NR, total }' "${TMPDIR:-/tmp}/build-times.$$"
echo "slowest steps (s):"
head -n "$count" "${TMPDIR:-/tmp}/build-times.$$"
echo "per target (s):"
awk '{ s = $2; t = s
    if (match(s, /CMakeFiles\/[^\/]*\.dir/)) t = substr(s, RSTART + 11, RLENGTH - 15)
    else { n = split(s, p, "/"); t = p[n] }
    sum[t] += $1 }
  END { for (t in sum) printf "%8.1f  %s\n", sum[t], t }' "${TMPDIR:-/tmp}/build-times.$$" | sort -rn | head -n "$count"
