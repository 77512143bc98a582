#!/usr/bin/env bash
# Runs a command with a virtual display and a Wine prefix of the build tree's own:
#   scripts/with-wine.sh [--prefix DIR] COMMAND ...
# Starts Xvfb when DISPLAY is unset (no window manager: Wine draws frames), makes the
# prefix on first use (scripts/wine-prefix.sh: inside another run, a copy of
# that run's prefix), and stops what it started when the command ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="$root/build/wine-prefix"
if [ "${1:-}" = "--prefix" ]; then prefix=$(realpath -m "$2"); shift 2; fi

# One user of a prefix at a time: its wineserver, foreground window and
# keyboard focus are shared by everything that runs in it.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
if ! flock -n 9; then
  echo "with-wine: waiting for another run in $prefix to finish..." >&2
  flock -w 1800 9 || { echo "with-wine: gave up waiting for $prefix" >&2; exit 1; }
fi

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  started+=($!)
  export DISPLAY="$display"
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
fi

bash "$root/scripts/wine-prefix.sh" "$WINEPREFIX"
# Tests that need a prefix of their own start from a copy of this one.
export DLM_WINE_BASE_PREFIX="${DLM_WINE_BASE_PREFIX:-$WINEPREFIX}"
wineserver -p 2>/dev/null || true
# Wine's background services start with the first program and keep its
# output open; started here, on no output, they cannot keep ctest waiting
# for a finished test until its timeout.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true


"$@"
