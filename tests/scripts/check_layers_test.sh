#!/usr/bin/env bash
# The layer check, run on small trees of its own (outside git, as a source
# tarball is): each case adds one file to a tree that keeps to the table and
# names what the check must say, or nothing when it must pass.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | its one include line | what the check must say ("" : it passes)
cases='src/data/fine.cpp|#include "base/secret_text.h"|
src/data/kit.cpp|#include "window_kit/dialog_win.h"|src/data may not include src/window_kit
src/desk/kit_win.cpp|  #  include "window_kit/dialog_win.h"|src/desk may not include src/window_kit
src/data/short.cpp|#include "secret_text.h"|is not spelled from the source root
src/data/portable.cpp|#include <windows.h>|a portable file includes <windows.h>
src/data/platform_win.cpp|#include <windows.h>|
game/core/solver_text.cpp|#include "freecell-solver/fcs_cl.h"|game/core may not include third_party/fc-solve
game/core/solver_text.cpp|#include <freecell-solver/fcs_cl.h>|game/core may not include third_party/fc-solve
game/solver/solver.cpp|#include "freecell-solver/fcs_cl.h"|
src/windows/help/cards_win.cpp|#include "game/cards/card_painter_win.h"|
src/windows/help/rules_win.cpp|#include "game/core/board.h"|src/windows/help may not include game/core
game/cards/kit_win.cpp|#include "window_kit/dialog_win.h"|game/cards may not include src/window_kit
src/gadgets/new.cpp|#include "base/secret_text.h"|folder src/gadgets has no row'

failures=0
n=0
while IFS='|' read -r file line want; do
  n=$((n + 1))
  tree="$work/$n"
  mkdir -p "$tree/scripts" "$tree/src/base" "$tree/src/window_kit" "$tree/game/cards" \
    "$tree/game/core" "$tree/third_party/fc-solve/include/freecell-solver" "$(dirname "$tree/$file")"
  cp "$script" "$tree/scripts/"
  touch "$tree/src/base/secret_text.h" "$tree/src/window_kit/dialog_win.h" \
    "$tree/game/cards/card_painter_win.h" "$tree/game/core/board.h" \
    "$tree/third_party/fc-solve/include/freecell-solver/fcs_cl.h"
  printf '%s\n' "$line" >"$tree/$file"
  status=0
  said=$(bash "$tree/scripts/check-layers.sh" 2>&1) || status=$?
  if [ -z "$want" ]; then
    if [ "$status" != 0 ]; then
      printf '%s with %s: expected to pass, got:\n%s\n\n' "$file" "$line" "$said" >&2
      failures=$((failures + 1))
    fi
  elif [ "$status" = 0 ] || [[ $said != *"$file"*"$want"* ]]; then
    printf '%s with %s: expected a failure saying "%s", got (status %s):\n%s\n\n' \
      "$file" "$line" "$want" "$status" "$said" >&2
    failures=$((failures + 1))
  fi
done <<<"$cases"
[ "$failures" = 0 ] || { echo "$failures of $n cases wrong" >&2; exit 1; }
echo "check-layers: $n cases right"
