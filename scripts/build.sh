#!/usr/bin/env bash
# Builds the Windows programs (dealminder.exe, freecell.exe, the Wine tests) into build/win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF; [ -n "${CI:-}" ] && werror=ON
# The end-to-end tests run in parts side by side (tests/CMakeLists.txt): half
# as many as there are cores, but two on two or three cores (the parts mostly
# wait for windows: on two cores two parts took half the time of one).
cores=$(nproc)
shards=$((cores / 2)); [ "$shards" -ge 2 ] || shards=$((cores < 2 ? 1 : 2))
cmake -S "$root" -B "$root/build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DDLM_WERROR=$werror \
  -DDLM_WINE_SHARDS="$shards" "$@" >/dev/null
cmake --build "$root/build/win" -j"$(nproc)"
