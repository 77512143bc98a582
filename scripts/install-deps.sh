#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and is missing.
#   scripts/install-deps.sh run    what building and starting Dealminder needs
#   scripts/install-deps.sh test   that, plus the native tests (Node.js for the card art's converter), the fuzzer and the screenshots
set -euo pipefail
# fonts-dejavu-core: under Wine the one face with the suits' signs our
# FreeCell's status line shows (Wine's Tahoma and MS Sans Serif lack them).
want=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 fonts-wine fonts-dejavu-core libgnutls30 xvfb x11-utils imagemagick zip unzip)
if [ "${1:-run}" = test ]; then
  want+=(g++ googletest libgtest-dev libssl-dev clang libclang-rt-14-dev clang-format nodejs)
fi
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" != 0 ]; then echo "Run this as root, or install these packages first." >&2; exit 1; fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
