#!/usr/bin/env bash
# Fails, naming the places, when a C++ source of ours differs from what
# clang-format makes of it with the repository's .clang-format. Vendored code
# in third_party/ keeps its own format.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^third_party/')
else
  mapfile -t files < <(find . -path ./build -prune -o -path ./third_party -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
clang-format --dry-run --Werror "${files[@]}"
