#!/usr/bin/env bash
# Builds Dealminder and starts it under Wine, in a prefix of the project's own
# (build/wine-run) where our freecell.exe sits at C:\windows\freecell.exe.
# Dealminder keeps its data file in that prefix's C:\Dealminder.
# Without a display (DISPLAY unset) it runs on a virtual one, saves a
# screenshot once Dealminder and FreeCell show, says where, and stops.
#   scripts/run.sh [--screenshot FILE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shot=""
if [ "${1:-}" = "--screenshot" ]; then shot=$2; unset DISPLAY; fi

bash "$root/scripts/install-deps.sh" run
bash "$root/scripts/build.sh" >/dev/null
prefix="$root/build/wine-run"
bin="$root/build/win"

headless=0
[ -z "${DISPLAY:-}" ] && headless=1
[ -n "$shot" ] || shot="$root/build/dealminder-screenshot.png"

start() {
  mkdir -p "$WINEPREFIX/drive_c/windows" "$WINEPREFIX/drive_c/Dealminder"
  cp "$bin/game/win/freecell.exe" "$WINEPREFIX/drive_c/windows/freecell.exe"
  cp "$bin/src/windows/dealminder.exe" "$WINEPREFIX/drive_c/Dealminder/dealminder.exe"
  cd "$WINEPREFIX/drive_c/Dealminder"
  if [ "$headless" = 0 ]; then
    exec wine dealminder.exe
  fi
  echo "No display (DISPLAY is unset): running Dealminder on a virtual display."
  wine dealminder.exe &
  for _ in $(seq 300); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Dealminder"' &&
       xwininfo -root -tree 2>/dev/null | grep -q '"FreeCell Game #'; then
      break
    fi
    sleep 0.1
  done
  sleep 1  # let both windows finish painting before the picture is taken
  mkdir -p "$(dirname "$shot")"
  # Trimmed to the windows: the rest of the virtual screen is black.
  import -window root -trim +repage "$shot"
  echo "Screenshot of Dealminder beside FreeCell: $shot"
}
export -f start
export bin headless shot
bash "$root/scripts/with-wine.sh" --prefix "$prefix" bash -c start
