#!/usr/bin/env bash
# Gives a Wine prefix Wine's own fonts (Debian's fonts-wine): Tahoma, Marlett
# for the caption buttons, MS Sans Serif and the rest. This Wine does not look
# for them where Debian puts them, and without them the caption buttons draw
# as letters and windows fall back to wider faces. Copied into the prefix's
# Fonts folder, which Wine reads at every start; a prefix gets whichever
# files it lacks, so an older one is brought up to date.
#   scripts/wine-fonts.sh PREFIX_DIR
set -euo pipefail
fonts="$1/drive_c/windows/Fonts"
mkdir -p "$fonts"
for font in /usr/share/wine/fonts/*; do
  if [ -f "$font" ] && [ ! -e "$fonts/${font##*/}" ]; then cp "$font" "$fonts/"; fi
done
