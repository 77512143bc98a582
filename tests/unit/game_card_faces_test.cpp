#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/cards/card_faces.h"

namespace game {
namespace {

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }
uint32_t Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
uint32_t Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
uint32_t Blue(uint32_t pixel) { return pixel & 0xFF; }

// The art as the converter leaves it: nothing the rasterizer cannot draw.
TEST(CardFaces, EveryFaceIsPlainSvg) {
  for (int face = 0; face < kFaceCount; ++face) {
    const std::string svg(FaceSvg(face));
    SCOPED_TRACE(face);
    ASSERT_TRUE(svg.starts_with("<svg ")) << svg.substr(0, 40);
    EXPECT_NE(svg.find("viewBox=\"-120 -168 240 336\""), std::string::npos);
    for (const char* unsupported : {"<use", "<symbol", "<pattern", "<text", "url(#", "<defs"}) {
      EXPECT_EQ(svg.find(unsupported), std::string::npos) << unsupported;
    }
  }
  EXPECT_TRUE(FaceSvg(-1).empty());
  EXPECT_TRUE(FaceSvg(kFaceCount).empty());
}

struct SizeCase {
  int width;
  int height;
};

class CardFaceSizes : public testing::TestWithParam<SizeCase> {};

// At every size: the corners show the table, the edges are anti-aliased
// (alpha between none and full on the rounded corner), the middle is opaque
// paper, and the colours are premultiplied.
TEST_P(CardFaceSizes, CornersTransparentEdgesSmoothPixelsPremultiplied) {
  const auto [width, height] = GetParam();
  const FaceImage image = RenderFace(CardIndex({7, Suit::Hearts}), width, height);
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  ASSERT_EQ(image.pixels.size(), static_cast<size_t>(width) * height);
  for (auto [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
    // Below about 70 pixels the rounding's radius is under 3.5 pixels: the
    // corner pixel itself is partly inside it.
    if (width >= 70) {
      EXPECT_EQ(Alpha(image.At(x, y)), 0u) << x << "," << y;
    } else {
      EXPECT_LT(Alpha(image.At(x, y)), 128u) << x << "," << y;
    }
  }
  int partial = 0;
  const int corner = std::max(2, width / 12);
  for (int y = 0; y < corner; ++y) {
    for (int x = 0; x < corner; ++x) {
      const uint32_t a = Alpha(image.At(x, y));
      if (a > 0 && a < 255) ++partial;
    }
  }
  EXPECT_GE(partial, 2);
  EXPECT_EQ(Alpha(image.At(width / 2, height / 2 + height / 10)), 255u);
  for (uint32_t pixel : image.pixels) {
    ASSERT_LE(Red(pixel), Alpha(pixel));
    ASSERT_LE(Green(pixel), Alpha(pixel));
    ASSERT_LE(Blue(pixel), Alpha(pixel));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CardFaceSizes,
                         testing::Values(SizeCase{36, 50}, SizeCase{71, 100}, SizeCase{110, 154},
                                         SizeCase{226, 316}));

int Differing(const FaceImage& a, const FaceImage& b) {
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

int RedPixels(const FaceImage& image) {
  int count = 0;
  for (uint32_t p : image.pixels)
    count += Alpha(p) == 255 && Red(p) > 150 && Green(p) < 80 && Blue(p) < 80;
  return count;
}

// Each card its own picture: a court card is not a number card, the ranks
// differ in their pips, red suits are red and black suits have no red.
TEST(CardFaces, FacesDifferByRankAndSuit) {
  const FaceImage ten = RenderFace(CardIndex({10, Suit::Spades}), 100, 140);
  const FaceImage king = RenderFace(CardIndex({13, Suit::Spades}), 100, 140);
  const FaceImage nine = RenderFace(CardIndex({9, Suit::Spades}), 100, 140);
  const FaceImage heart = RenderFace(CardIndex({10, Suit::Hearts}), 100, 140);
  const FaceImage back = RenderFace(kBackFace, 100, 140);
  EXPECT_GT(Differing(ten, king), 100 * 140 / 4);
  EXPECT_GT(Differing(ten, nine), 100 * 140 / 20);
  EXPECT_GT(Differing(ten, back), 100 * 140 / 4);
  EXPECT_EQ(RedPixels(ten), 0);
  EXPECT_GT(RedPixels(heart), 100 * 140 / 20);
  // The king's picture has colours the number cards lack (its gold and blue).
  int coloured = 0;
  for (uint32_t p : king.pixels) coloured += Blue(p) > 200 && Red(p) < 120;
  EXPECT_GT(coloured, 50);
}

// The corner index turned: the bottom right corner is the top left one
// rotated half a turn.
TEST(CardFaces, CornerIndexRepeatsTurned) {
  const int w = 120;
  const int h = 168;
  const FaceImage image = RenderFace(CardIndex({5, Suit::Clubs}), w, h);
  const int box = w / 6;
  int same = 0;
  int inked = 0;
  for (int y = 2; y < box * 2; ++y) {
    for (int x = 2; x < box; ++x) {
      const bool top = Red(image.At(x, y)) < 100 && Alpha(image.At(x, y)) == 255;
      const bool bottom =
          Red(image.At(w - 1 - x, h - 1 - y)) < 100 && Alpha(image.At(w - 1 - x, h - 1 - y)) == 255;
      inked += top;
      same += top && bottom;
    }
  }
  EXPECT_GT(inked, 20);
  EXPECT_GT(same, inked * 8 / 10);
}

// Rendered from several threads at once (the painter's background
// rendering), each face comes out as it does alone.
TEST(CardFaces, SameFromSeveralThreadsAtOnce) {
  std::vector<FaceImage> alone;
  for (int face = 0; face < 8; ++face) alone.push_back(RenderFace(face * 7, 64, 90));
  std::vector<FaceImage> together(alone.size());
  {
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < alone.size(); ++i) {
      threads.emplace_back([&, i] { together[i] = RenderFace(static_cast<int>(i) * 7, 64, 90); });
    }
  }
  for (size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(together[i].pixels, alone[i].pixels) << i;
}

TEST(CardFaces, NothingForAnUnknownFaceOrSize) {
  EXPECT_TRUE(RenderFace(kFaceCount, 10, 10).pixels.empty());
  EXPECT_TRUE(RenderFace(0, 0, 10).pixels.empty());
}

TEST(CardFaces, TintKeepsInkAndAlphaTintsPaper) {
  FaceImage image{3, 1, {0xFFFFFFFF, 0xFF000000, 0x80808080}};
  TintFace(image, 0xA0C8FF);
  EXPECT_EQ(image.pixels[0], 0xFFA0C8FFu);
  EXPECT_EQ(image.pixels[1], 0xFF000000u);
  EXPECT_EQ(image.pixels[2], 0x80506480u);  // premultiplied half-white: half the tint
}

// The cache's rule: kept per size in pixels, the size used longest ago
// dropped for a new one, a stand-in from the nearest other size.
TEST(FaceCache, KeepsTheSizesUsedLast) {
  FaceCache<int> cache(2);
  cache.Put({100, 140}, 0, 1);
  cache.Put({120, 168}, 0, 2);
  ASSERT_NE(cache.Find({100, 140}, 0), nullptr);  // 100 x 140 used after 120 x 168
  cache.Put({90, 126}, 0, 3);
  EXPECT_NE(cache.Find({100, 140}, 0), nullptr);
  EXPECT_EQ(cache.Find({120, 168}, 0), nullptr);
  EXPECT_EQ(*cache.Find({90, 126}, 0), 3);
  EXPECT_EQ(cache.Find({90, 126}, 1), nullptr);
  EXPECT_EQ(cache.Sizes().size(), 2u);
}

TEST(FaceCache, SameSizeReplacesAndOtherFacesWait) {
  FaceCache<int> cache(3);
  cache.Put({100, 140}, 5, 1);
  cache.Put({100, 140}, 5, 7);
  EXPECT_EQ(*cache.Find({100, 140}, 5), 7);
  EXPECT_EQ(cache.Find({100, 141}, 5), nullptr);  // a pixel more is another size
  EXPECT_FALSE(cache.Complete({100, 140}));
  for (int face = 0; face < kFaceCount; ++face) cache.Put({100, 140}, face, face);
  EXPECT_TRUE(cache.Complete({100, 140}));
  EXPECT_FALSE(cache.Complete({10, 14}));
}

TEST(FaceCache, StandInIsTheNearestOtherSizeWithTheFace) {
  FaceCache<int> cache(4);
  cache.Put({60, 84}, 3, 60);
  cache.Put({100, 140}, 3, 100);
  cache.Put({200, 280}, 4, 200);
  EXPECT_EQ(*cache.StandIn({110, 154}, 3), 100);
  EXPECT_EQ(*cache.StandIn({100, 140}, 3), 60);  // never the size itself
  EXPECT_EQ(*cache.StandIn({10, 14}, 4), 200);
  EXPECT_EQ(cache.StandIn({10, 14}, 9), nullptr);
  // A size with every face comes before a nearer one with some.
  for (int face = 0; face < kFaceCount; ++face) cache.Put({40, 56}, face, 40);
  EXPECT_EQ(*cache.StandIn({110, 154}, 3), 40);
}

// Resizing through sizes that are never finished keeps the size that
// stands in for them.
TEST(FaceCache, StandInsSizeIsKeptThroughUnfinishedSizes) {
  FaceCache<int> cache(3);
  for (int face = 0; face < kFaceCount; ++face) cache.Put({100, 140}, face, face);
  for (int width = 101; width < 110; ++width) {
    const FaceSize size{width, width * 7 / 5};
    ASSERT_EQ(cache.Find(size, 0), nullptr);
    ASSERT_NE(cache.StandIn(size, 0), nullptr) << width;
    cache.Put(size, 0, width);  // the first face of the size, then the next size
  }
  EXPECT_TRUE(cache.Complete({100, 140}));
}

}  // namespace
}  // namespace game
