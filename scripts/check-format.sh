#!/usr/bin/env bash
# Fails, naming every file, when a C++ source git tracks differs from what clang-format
# makes of it with the repository's .clang-format. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

# Every file is compared with what clang-format makes of it; four at a time.
mapfile -t differ < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' '*.cc' |
  xargs -0 -r -n 16 -P 4 sh -c 'for f; do [ -f "$f" ] || continue
    clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"; done' check-format | sort)

if [ ${#differ[@]} -gt 0 ]; then
  echo "check-format: ${#differ[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "check-format: run clang-format -i on them" >&2
  exit 1
fi
echo "check-format: every source matches .clang-format"
