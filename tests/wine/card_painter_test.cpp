// The card painter against the real GDI: faces drawn with anti-aliased
// edges over the table, from a cache that paints what a fresh rendering
// paints, and rendered in the background for a window that asks.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "base/gdi_win.h"
#include "game/cards/card_faces.h"
#include "game/cards/card_painter_win.h"

namespace {

using game::Card;
using game::Suit;
using namespace std::chrono_literals;

// A 32-bit DIB of the table's colour, selected into a memory DC.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    const BITMAPINFO info = dlm::win::TopDownBitmapInfo(width, height);
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<uint32_t*>(bits);
    dc_.reset(CreateCompatibleDC(nullptr));
    old_ = SelectObject(dc_.get(), bitmap_.get());
    Clear();
  }
  ~Canvas() { SelectObject(dc_.get(), old_); }

  void Clear() {
    dlm::win::UniqueGdi<HBRUSH> table(CreateSolidBrush(game::win::kTableColor));
    RECT all = {0, 0, width_, height_};
    FillRect(dc_.get(), &all, table.get());
    GdiFlush();
  }
  HDC Dc() const { return dc_.get(); }
  COLORREF At(int x, int y) const {
    GdiFlush();
    const uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  std::vector<uint32_t> Pixels() const {
    GdiFlush();
    return std::vector<uint32_t>(bits_, bits_ + static_cast<size_t>(width_) * height_);
  }

 private:
  int width_;
  int height_;
  dlm::win::UniqueGdi<HBITMAP> bitmap_;
  dlm::win::UniqueDc dc_;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
};

constexpr RECT kCard = {10, 10, 10 + 110, 10 + 154};

bool Between(COLORREF c, COLORREF a, COLORREF b) {
  auto inside = [](int v, int x, int y) { return v > std::min(x, y) && v < std::max(x, y); };
  return inside(GetRValue(c), GetRValue(a), GetRValue(b)) ||
         inside(GetGValue(c), GetGValue(a), GetGValue(b));
}

class CardPainter : public testing::Test {
 protected:
  void SetUp() override { game::win::DropCardFaces(); }
  void TearDown() override { game::win::DropCardFaces(); }
};

// Around the rounded corner the table shows through in part: colours
// between the table's green and the card's edge, not just one or the other.
TEST_F(CardPainter, EdgesAreAntiAliasedAndCornersShowTheTable) {
  Canvas canvas(140, 180);
  game::win::DrawCard(canvas.Dc(), kCard, {13, Suit::Hearts});
  EXPECT_EQ(canvas.At(kCard.left, kCard.top), game::win::kTableColor);
  EXPECT_EQ(canvas.At(kCard.right - 1, kCard.bottom - 1), game::win::kTableColor);
  EXPECT_EQ(canvas.At(kCard.left - 1, 80), game::win::kTableColor);
  int blended = 0;
  for (int y = kCard.top; y < kCard.top + 8; ++y) {
    for (int x = kCard.left; x < kCard.left + 8; ++x) {
      const COLORREF c = canvas.At(x, y);
      if (c != game::win::kTableColor && Between(c, game::win::kTableColor, RGB(0, 0, 0)))
        ++blended;
    }
  }
  EXPECT_GE(blended, 3);
  // Inside: the paper.
  EXPECT_EQ(canvas.At(kCard.left + 6, (kCard.top + kCard.bottom) / 2), RGB(255, 255, 255));
}

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

TEST_F(CardPainter, CourtCardDiffersFromNumberCardAndBack) {
  Canvas canvas(140, 180);
  game::win::DrawCard(canvas.Dc(), kCard, {12, Suit::Clubs});
  const auto queen = canvas.Pixels();
  canvas.Clear();
  game::win::DrawCard(canvas.Dc(), kCard, {9, Suit::Clubs});
  const auto nine = canvas.Pixels();
  canvas.Clear();
  game::win::DrawCardBack(canvas.Dc(), kCard);
  const auto back = canvas.Pixels();
  const int area = (kCard.right - kCard.left) * (kCard.bottom - kCard.top);
  EXPECT_GT(Differing(queen, nine), area / 4);
  EXPECT_GT(Differing(back, nine), area / 4);
}

// The second paint comes from the cache; it matches the first, which was
// rendered fresh, and again after the cache is dropped. A chosen card is
// its face tinted.
TEST_F(CardPainter, CachedPaintEqualsFreshOneAndSelectionTints) {
  Canvas canvas(140, 180);
  const Card card{10, Suit::Diamonds};
  game::win::DrawCard(canvas.Dc(), kCard, card);
  const auto fresh = canvas.Pixels();
  canvas.Clear();
  game::win::DrawCard(canvas.Dc(), kCard, card);
  EXPECT_EQ(Differing(canvas.Pixels(), fresh), 0);
  game::win::DropCardFaces();
  canvas.Clear();
  game::win::DrawCard(canvas.Dc(), kCard, card);
  EXPECT_EQ(Differing(canvas.Pixels(), fresh), 0);
  canvas.Clear();
  game::win::DrawCard(canvas.Dc(), kCard, card, true);
  const COLORREF paper = canvas.At(kCard.left + 6, (kCard.top + kCard.bottom) / 2);
  EXPECT_EQ(paper, game::win::kSelectedCardColor);
}

// What reaches the table is the rendered face laid over it: each pixel the
// face's premultiplied colour plus the table's times what the face leaves
// uncovered, up to the blending's rounding.
TEST_F(CardPainter, PaintIsTheFaceOverTheTable) {
  Canvas canvas(140, 180);
  const Card card{11, Suit::Diamonds};
  const int w = kCard.right - kCard.left;
  const int h = kCard.bottom - kCard.top;
  for (bool cached : {false, true}) {
    canvas.Clear();
    game::win::DrawCard(canvas.Dc(), kCard, card);
    const game::FaceImage face = game::RenderFace(game::CardIndex(card), w, h);
    const COLORREF table = game::win::kTableColor;
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t p = face.At(x, y);
        const int a = static_cast<int>(p >> 24);
        const int want[3] = {
            static_cast<int>((p >> 16) & 0xFF) + GetRValue(table) * (255 - a) / 255,
            static_cast<int>((p >> 8) & 0xFF) + GetGValue(table) * (255 - a) / 255,
            static_cast<int>(p & 0xFF) + GetBValue(table) * (255 - a) / 255};
        const COLORREF got = canvas.At(kCard.left + x, kCard.top + y);
        const int have[3] = {GetRValue(got), GetGValue(got), GetBValue(got)};
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(want[c] - have[c]));
      }
    }
    EXPECT_LE(worst, 2) << (cached ? "from the cache" : "fresh");
  }
}

// A size asked for in the background is rendered off this thread, the
// window that asked repainted; the faces then paint as fresh ones do.
TEST_F(CardPainter, BackgroundRenderingFillsTheSizeAndRepaints) {
  WNDCLASSW cls = {};
  cls.lpfnWndProc = DefWindowProcW;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"CardPainterTestWindow";
  RegisterClassW(&cls);
  // Shown: a hidden window keeps no region to repaint.
  HWND window = CreateWindowW(cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                              nullptr, cls.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  ValidateRect(window, nullptr);
  ASSERT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  game::win::RepaintWhenCardFacesReady(window);
  game::win::PrepareCardFaces(77, 108);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!game::win::CardFacesReady(77, 108) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(game::win::CardFacesReady(77, 108));
  RECT dirty = {};
  while (!GetUpdateRect(window, &dirty, FALSE) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  DestroyWindow(window);

  Canvas canvas(100, 130);
  const RECT r = {5, 5, 5 + 77, 5 + 108};
  game::win::DrawCard(canvas.Dc(), r, {1, Suit::Spades});
  const auto cached = canvas.Pixels();
  game::win::DropCardFaces();
  canvas.Clear();
  game::win::DrawCard(canvas.Dc(), r, {1, Suit::Spades});
  EXPECT_EQ(Differing(canvas.Pixels(), cached), 0);
}

}  // namespace
