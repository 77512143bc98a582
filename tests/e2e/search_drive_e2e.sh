#!/usr/bin/env bash
# Runs the DriveSearch end-to-end tests in a Wine prefix of their own, where
# drive Z: (the whole Linux file system) is gone and drive B:, searched before
# C:, is an empty folder that the tests fill:
#   search_drive_e2e.sh E2E_TESTS_EXE DEALMINDER_EXE FREECELL_EXE WORK_DIR [GTEST_OPTION...]
# With Z: gone, build paths cannot be reached from inside: the three programs
# are copied onto C:, side by side, and the tests find the others beside
# themselves. Needs a display; without one it runs itself in with-wine.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then exec "$here/../../scripts/with-wine.sh" "$0" "$@"; fi
[ $# -ge 4 ] || { echo "usage: $0 E2E_TESTS_EXE DEALMINDER_EXE FREECELL_EXE WORK_DIR [GTEST_OPTION...]" >&2; exit 2; }
tests=$1 dealminder=$2 freecell=$3
work=$(realpath -m "$4")
shift 4
mkdir -p "$work"

export WINEPREFIX="$work/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# One run of this prefix at a time.
exec 8>"$work/prefix.lock"
flock -w 1800 8 || { echo "search_drive_e2e: prefix busy" >&2; exit 1; }
trap 'wineserver -k 2>/dev/null || true' EXIT

# Made as with-wine.sh makes its own: a copy of the run's prefix.
bash "$here/../../scripts/wine-prefix.sh" "$WINEPREFIX"
# Drives are read when the prefix's server starts: change them with it stopped.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

drive_b="$work/drive-b"
rm -rf "$drive_b"
mkdir -p "$drive_b"
rm -f "$WINEPREFIX/dosdevices/z:" "$WINEPREFIX/dosdevices/b:"
ln -s "$drive_b" "$WINEPREFIX/dosdevices/b:"

bin="$WINEPREFIX/drive_c/dlm-e2e"
rm -rf "$bin"
mkdir -p "$bin"
cp "$tests" "$bin/e2e_tests.exe"
cp "$dealminder" "$bin/dealminder.exe"
cp "$freecell" "$bin/freecell.exe"

# The Linux working directory must map to a drive too.
cd "$bin"
# Wine's background services start here, on no output, so that they cannot
# hold the caller's output open after the test ends.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

log="$work/last-run.log"
set +e
DLM_SEARCH_DRIVE=B wine 'C:\dlm-e2e\e2e_tests.exe' --gtest_filter='DriveSearch*' "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
# A filter that selects nothing, or a test that skips, passes in gtest: here
# that means the drive was not set up as the tests expect.
if [ "$status" -eq 0 ] && { ! grep -q '^\[       OK \] DriveSearch' "$log" || grep -q '^\[  SKIPPED \]' "$log"; }; then
  echo "search_drive_e2e: no DriveSearch test ran to the end" >&2
  status=1
fi
exit "$status"
