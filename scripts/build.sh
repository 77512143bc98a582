#!/usr/bin/env bash
# Builds the Windows programs (dealminder.exe, freecell.exe, the Wine tests) into build/win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF; [ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$root/build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DDLM_WERROR=$werror "$@" >/dev/null
cmake --build "$root/build/win" -j"$(nproc)"
