#!/usr/bin/env bash
# Builds the Windows programs (dealminder.exe, freecell.exe, the Wine tests) into build/win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF; [ -n "${CI:-}" ] && werror=ON
# The end-to-end tests run in parts side by side, half as many as there are
# cores (tests/CMakeLists.txt).
shards=$(($(nproc) / 2)); [ "$shards" -ge 1 ] || shards=1
cmake -S "$root" -B "$root/build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DDLM_WERROR=$werror \
  -DDLM_WINE_SHARDS="$shards" "$@" >/dev/null
cmake --build "$root/build/win" -j"$(nproc)"
