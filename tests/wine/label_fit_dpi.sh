#!/usr/bin/env bash
# Runs the label-fit tests again in a Wine prefix of their own whose desktop
# has another dpi (Windows' "larger text" settings), with Wine's fonts as
# with-wine.sh gives every prefix:
#   label_fit_dpi.sh WINE_TESTS_EXE PREFIX_DIR DPI
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 3 ] || { echo "usage: $0 WINE_TESTS_EXE PREFIX_DIR DPI" >&2; exit 2; }
tests=$1 prefix=$2 dpi=$3
# A process reads the dpi when it starts: set before the tests start.
exec bash "$here/../../scripts/with-wine.sh" --prefix "$prefix" bash -c '
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
  DLM_EXPECT_DPI="$2" wine "$1" --gtest_filter="LabelFit*"
' label_fit_dpi "$tests" "$dpi"
