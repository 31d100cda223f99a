#!/usr/bin/env bash
# Fuzzes the scene and template loader, the input-script parser and the save-file reader with
# libFuzzer (clang, AddressSanitizer and UndefinedBehaviorSanitizer), all three at once, for
# SECONDS each (default 60), starting from the real files. A crash or hang is kept under
# build/fuzz/findings/<target>/ and makes the script fail; copy it into fuzz/regressions/<target>/
# once it is fixed, so the test suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh >/dev/null

cmake -S . -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
  -DMC_FUZZ=ON -DMC_BUILD_TESTS=OFF -DMC_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target scene_fuzz script_fuzz save_fuzz

declare -A seeds=(
  [scene]="assets/scenes assets/templates"
  [script]="fuzz/corpus/script"
  [save]="fuzz/corpus/save"
)
declare -A maxlen=([scene]=131072 [script]=4096 [save]=65536)

pids=()
for t in scene script save; do
  work=build/fuzz/work/$t findings=build/fuzz/findings/$t
  mkdir -p "$work" "$findings"
  # shellcheck disable=SC2086
  build/fuzz/fuzz/${t}_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len="${maxlen[$t]}" -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work" ${seeds[$t]} fuzz/regressions/$t >"build/fuzz/$t.log" 2>&1 &
  pids+=("$!")
done

status=0
for i in 0 1 2; do
  t=$(echo scene script save | cut -d' ' -f$((i + 1)))
  if wait "${pids[$i]}"; then result="no crash"; else result="FOUND A FAULT (see build/fuzz/$t.log)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]*' "build/fuzz/$t.log" | tail -1 | grep -o '[0-9]*' || echo 0)
  printf 'fuzz: %-7s %6ss  %9s runs  coverage %5s  %s\n' "$t" "$seconds" "$runs" "$cov" "$result"
done
exit $status
