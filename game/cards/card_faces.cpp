#include "game/cards/card_faces.h"

#include <memory>
#include <mutex>
#include <string>

#include "third_party/nanosvg/nanosvg.h"
#include "third_party/nanosvg/nanosvgrast.h"

namespace game {

namespace {

// The art's card, in its own units.
constexpr float kArtWidth = 240;
constexpr float kArtHeight = 336;

struct ImageDeleter {
  void operator()(NSVGimage* image) const { nsvgDelete(image); }
};
struct RasterizerDeleter {
  void operator()(NSVGrasterizer* rasterizer) const { nsvgDeleteRasterizer(rasterizer); }
};

// Each face's art, parsed once; the rasterizer only reads it.
struct ParsedFace {
  std::once_flag once;
  std::unique_ptr<NSVGimage, ImageDeleter> image;
};

const NSVGimage* Parsed(int face) {
  static std::array<ParsedFace, kFaceCount> faces;
  ParsedFace& parsed = faces[static_cast<size_t>(face)];
  std::call_once(parsed.once, [&] {
    // The parser writes into the text it reads.
    std::string text(FaceSvg(face));
    parsed.image.reset(nsvgParse(text.data(), "px", 96));
  });
  return parsed.image.get();
}

}  // namespace

FaceImage RenderFace(int face, int width, int height) {
  FaceImage out;
  if (face < 0 || face >= kFaceCount || width < 1 || height < 1) return out;
  const NSVGimage* image = Parsed(face);
  if (!image) return out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height, 0);
  // A rasterizer of its own, so that threads never share one. Not a
  // thread_local: with mingw's threads a thread_local that has a destructor
  // faults under Wine when its thread ends.
  std::unique_ptr<NSVGrasterizer, RasterizerDeleter> rasterizer(nsvgCreateRasterizer());
  if (!rasterizer) return out;
  const float scale = std::min(width / kArtWidth, height / kArtHeight);
  const float left = (width - kArtWidth * scale) / 2;
  const float top = (height - kArtHeight * scale) / 2;
  // The art's viewBox starts at (-120, -168): nanosvg has moved it to the origin.
  nsvgRasterize(rasterizer.get(), const_cast<NSVGimage*>(image), left, top, scale,
                reinterpret_cast<unsigned char*>(out.pixels.data()), width, height, width * 4);
  // nanosvg writes R, G, B, A bytes, not premultiplied; a DIB wants B, G, R, A
  // premultiplied.
  for (uint32_t& pixel : out.pixels) {
    const uint32_t r = pixel & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = (pixel >> 16) & 0xFF;
    const uint32_t a = pixel >> 24;
    pixel = (a << 24) | ((r * a + 127) / 255 << 16) | ((g * a + 127) / 255 << 8) |
            ((b * a + 127) / 255);
  }
  return out;
}

void TintFace(FaceImage& image, uint32_t tint) {
  const uint32_t tr = (tint >> 16) & 0xFF;
  const uint32_t tg = (tint >> 8) & 0xFF;
  const uint32_t tb = tint & 0xFF;
  for (uint32_t& pixel : image.pixels) {
    const uint32_t r = ((pixel >> 16) & 0xFF) * tr / 255;
    const uint32_t g = ((pixel >> 8) & 0xFF) * tg / 255;
    const uint32_t b = (pixel & 0xFF) * tb / 255;
    pixel = (pixel & 0xFF000000) | (r << 16) | (g << 8) | b;
  }
}

}  // namespace game
