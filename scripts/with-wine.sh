#!/usr/bin/env bash
# Runs a command with a virtual display and a Wine prefix of the build tree's own:
#   scripts/with-wine.sh [--own-display] [--prefix DIR] COMMAND ...
# Starts a display (scripts/own-display.sh) when DISPLAY is unset or
# --own-display asks for one (tests that run beside others), makes the
# prefix on first use (scripts/wine-prefix.sh: inside another run, a copy of
# that run's prefix), and stops what it started when the command ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Debian's Wine starts its programs without Wine's preloader, so the kernel
# puts each new process's heap at a random place in the gigabyte above the
# loader (0x7d000000), now and then over 0x7ffe0000, where Wine must map its
# shared user data: that process ends before it runs ("failed to map the
# shared user data"; about one start in 2,500 of dealminder.exe or
# freecell.exe), and the program that started it sees CreateProcess fail.
# Without address randomization the heap starts right after the loader, far
# below. Everything started from here inherits the setting
# (tests/wine/wine_layout_test.cpp checks it).
if [ -z "${DLM_WINE_FIXED_LAYOUT:-}" ]; then
  export DLM_WINE_FIXED_LAYOUT=1
  exec setarch "$(uname -m)" --addr-no-randomize bash "$0" "$@"
fi
prefix="$root/build/wine-prefix"
own_display=0
while :; do
  case "${1:-}" in
    --prefix) prefix=$(realpath -m "$2"); shift 2 ;;
    --own-display) own_display=1; shift ;;
    *) break ;;
  esac
done
if [ "$own_display" = 1 ] || [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/scripts/own-display.sh" bash "$0" --prefix "$prefix" "$@"
fi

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

trap 'wineserver -k 2>/dev/null || true' EXIT
trap 'exit 143' TERM INT

bash "$root/scripts/wine-prefix.sh" "$WINEPREFIX"
# Tests that need a prefix of their own start from a copy of this one.
export DLM_WINE_BASE_PREFIX="${DLM_WINE_BASE_PREFIX:-$WINEPREFIX}"
# The server and Wine's services outlive this script when it is killed: they
# must not hold the prefix's lock (fd 9) then.
wineserver -p 9>&- 2>/dev/null || true
# Wine's background services start with the first program and keep its
# output open; started here, on no output, they cannot keep ctest waiting
# for a finished test until its timeout.
wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true

"$@"
