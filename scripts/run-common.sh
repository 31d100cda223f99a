# What the long checks (kill test, soak, the autoplay run) share: the game to run, a folder
# for their files and the core to pin a measured run to. Sourced from the repository's root.

# The release build of the game, quietly, after the machine's setup.
mc_build_game() {
  scripts/setup.sh >/dev/null
  # A new build folder is made for Ninja (installed by the setup); one made before keeps its generator.
  if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then export CMAKE_GENERATOR=Ninja; fi
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$(nproc)" --target mint-condition >/dev/null
}

# MC_BINARY: the game to test, as the environment names it, or else built here.
mc_find_game() {
  if [ -z "${MC_BINARY:-}" ]; then
    mc_build_game
    MC_BINARY=build/release/app/mint-condition
  fi
}

# mc_work_dir NAME: $work is a fresh temporary folder, removed when the script exits.
mc_work_dir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# mc_dump_fresh SAVE_DIR OUT.json: the state of the store on the save in SAVE_DIR (a fresh one
# when it is empty), dumped once the store has loaded.
mc_dump_fresh() {
  "$MC_BINARY" --headless --speed 0 --quit-after 4 --save-dir "$1" --dump-state "$2" >/dev/null 2>&1
}

# mc_pin CORE: $pin is the command that runs a program on that core alone (empty without taskset).
mc_pin() {
  pin=()
  if command -v taskset >/dev/null; then pin=(taskset -c "$1"); fi
}
