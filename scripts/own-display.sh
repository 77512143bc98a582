#!/usr/bin/env bash
# Runs a command on a virtual display of its own, whatever DISPLAY says:
#   scripts/own-display.sh COMMAND ...
# Windows, the keyboard focus and the front window are a display's: tests
# that run side by side each need one. Xvfb picks a free display number
# itself (-displayfd), so runs starting at once never take the same one.
# No window manager: Wine draws the frames. The display goes when the
# command ends.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND ..." >&2; exit 2; }
number=$(mktemp)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -f "$number"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
# Xvfb writes the number once it takes connections.
for _ in $(seq 300); do
  grep -q . "$number" && break
  kill -0 "$xvfb" 2>/dev/null || { echo "own-display: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
grep -q . "$number" || { echo "own-display: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -1 "$number")"
set +e
"$@"
status=$?
set -e
exit "$status"
