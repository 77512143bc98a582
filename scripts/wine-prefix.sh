#!/usr/bin/env bash
# Makes the Wine prefix PREFIX_DIR when it does not exist yet (WINEARCH and
# the rest as with-wine.sh sets them):
#   scripts/wine-prefix.sh PREFIX_DIR
# A test run makes one prefix: inside with-wine.sh, DLM_WINE_BASE_PREFIX names
# the run's, and a test that needs a prefix of its own gets a copy of it
# (a second) instead of booting another (most of a minute). Otherwise Wine
# boots a new one. Either way the prefix has no window manager (Wine draws
# the frames and title bars, so windows can be dragged by their captions)
# and Wine's own fonts (wine-fonts.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 1 ] || { echo "usage: $0 PREFIX_DIR" >&2; exit 2; }
prefix=$(realpath -m "$1")
base=${DLM_WINE_BASE_PREFIX:-}
[ -n "$base" ] && base=$(realpath -m "$base")

if [ ! -f "$prefix/system.reg" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  if [ -n "$base" ] && [ "$base" != "$prefix" ] && [ -f "$base/system.reg" ]; then
    # The base may be in use: its registry files are replaced whole when Wine
    # saves them, and the programs' temporary files, which tests running
    # there make and remove meanwhile, are left out. Wine's own DLLs, most
    # of a prefix and only ever read, are linked rather than copied (several
    # copies are made per run).
    tar -C "$base" --exclude='./drive_c/users/*/AppData/Local/Temp/*' --exclude='./drive_c/users/*/Temp/*' \
      --exclude='./drive_c/windows/system32' \
      --ignore-failed-read --warning=no-file-changed --warning=no-file-removed -cf - . |
      tar -C "$prefix" -xf - || true
    cp -al "$base/drive_c/windows/system32" "$prefix/drive_c/windows/" 2>/dev/null ||
      cp -a "$base/drive_c/windows/system32" "$prefix/drive_c/windows/"
    [ -f "$prefix/system.reg" ] && [ -d "$prefix/drive_c/windows/system32" ] ||
      { echo "wine-prefix: copying $base to $prefix failed" >&2; exit 1; }
  else
    WINEPREFIX="$prefix" wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    WINEPREFIX="$prefix" wineserver -w || true
  fi
fi
bash "$here/wine-fonts.sh" "$prefix"
