#!/usr/bin/env bash
# Makes game/win/freecell.ico from game/win/freecell_icon.svg: the drawing
# rendered by our rasterizer (third_party/nanosvg) at each size Windows asks
# for, 16 to 256 pixels, put together by ImageMagick. Run by hand after
# changing the drawing; the icon is committed, so builds never depend on it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/render.c" <<'C'
#define NANOSVG_IMPLEMENTATION
#include "nanosvg.h"
#define NANOSVGRAST_IMPLEMENTATION
#include "nanosvgrast.h"
/* render SVG SIZE OUT.pam: the drawing (256 units square) at SIZE pixels. */
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  int size = atoi(argv[2]);
  NSVGimage* image = nsvgParseFromFile(argv[1], "px", 96);
  NSVGrasterizer* rasterizer = nsvgCreateRasterizer();
  unsigned char* pixels = malloc((size_t)size * size * 4);
  if (!image || !rasterizer || !pixels) return 1;
  nsvgRasterize(rasterizer, image, 0, 0, size / image->width, pixels, size, size, size * 4);
  FILE* out = fopen(argv[3], "wb");
  if (!out) return 1;
  fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", size, size);
  fwrite(pixels, 4, (size_t)size * size, out);
  return fclose(out) != 0;
}
C
cc -O1 -w -I"$root/third_party/nanosvg" "$work/render.c" -o "$work/render" -lm
images=()
for size in 16 20 24 32 40 48 64 256; do
  "$work/render" "$root/game/win/freecell_icon.svg" "$size" "$work/$size.pam"
  images+=("$work/$size.pam")
done
# No time stamps or other metadata: the same drawing makes the same file.
convert "${images[@]}" -strip "$root/game/win/freecell.ico"
echo "wrote game/win/freecell.ico"
