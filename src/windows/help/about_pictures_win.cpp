#include "windows/help/about_pictures_win.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <utility>

#include "window_kit/gdi_win.h"

namespace dlm::win {

namespace {

constexpr COLORREF kBaize = RGB(0, 110, 52);
constexpr COLORREF kBaizeEdge = RGB(0, 70, 32);
constexpr COLORREF kCardFace = RGB(255, 255, 250);
constexpr COLORREF kInk = RGB(20, 20, 20);
constexpr COLORREF kRed = RGB(200, 16, 32);
constexpr COLORREF kGold = RGB(214, 170, 60);
constexpr COLORREF kNavy = RGB(24, 40, 96);

enum class Suit { Clubs, Diamonds, Hearts, Spades };

// Pens and brushes selected for one shape and put back when it is drawn.
class Paint {
 public:
  Paint(HDC dc, COLORREF fill, COLORREF edge, int width = 1)
      : dc_(dc), brush_(CreateSolidBrush(fill)), pen_(CreatePen(PS_SOLID, width, edge)) {
    oldBrush_ = SelectObject(dc_, brush_);
    oldPen_ = SelectObject(dc_, pen_);
  }
  ~Paint() {
    SelectObject(dc_, oldBrush_);
    SelectObject(dc_, oldPen_);
    DeleteObject(brush_);
    DeleteObject(pen_);
  }
  Paint(const Paint&) = delete;
  Paint& operator=(const Paint&) = delete;

 private:
  HDC dc_;
  HBRUSH brush_;
  HPEN pen_;
  HGDIOBJ oldBrush_;
  HGDIOBJ oldPen_;
};

void Circle(HDC dc, int x, int y, int r) { Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1); }

void Triangle(HDC dc, POINT a, POINT b, POINT c) {
  std::array<POINT, 3> points{a, b, c};
  Polygon(dc, points.data(), static_cast<int>(points.size()));
}

// A suit sign of height `s` centred on x, y.
void DrawSuit(HDC dc, Suit suit, int x, int y, int s) {
  const bool red = suit == Suit::Hearts || suit == Suit::Diamonds;
  Paint paint(dc, red ? kRed : kInk, red ? kRed : kInk);
  const int r = s / 4;
  switch (suit) {
    case Suit::Hearts:
      Circle(dc, x - r, y - r, r);
      Circle(dc, x + r, y - r, r);
      Triangle(dc, {x - 2 * r, y - r + r / 3}, {x + 2 * r, y - r + r / 3}, {x, y + 2 * r});
      break;
    case Suit::Spades:
      Circle(dc, x - r, y + r / 2, r);
      Circle(dc, x + r, y + r / 2, r);
      Triangle(dc, {x - 2 * r, y + r / 6}, {x + 2 * r, y + r / 6}, {x, y - 2 * r});
      Triangle(dc, {x, y}, {x - r, y + 2 * r}, {x + r, y + 2 * r});
      break;
    case Suit::Diamonds: {
      std::array<POINT, 4> points{
          {{x, y - 2 * r}, {x + 3 * r / 2, y}, {x, y + 2 * r}, {x - 3 * r / 2, y}}};
      Polygon(dc, points.data(), static_cast<int>(points.size()));
      break;
    }
    case Suit::Clubs:
      Circle(dc, x, y - r, r * 4 / 5);
      Circle(dc, x - r, y + r / 3, r * 4 / 5);
      Circle(dc, x + r, y + r / 3, r * 4 / 5);
      Triangle(dc, {x, y - r / 2}, {x - r, y + 2 * r}, {x + r, y + 2 * r});
      break;
  }
}

// One card of `w` × `h` with its top left at 0, 0 of the current transform:
// a rank in two corners and a large suit sign in the middle.
void DrawCard(HDC dc, int w, int h, const wchar_t* rank, Suit suit, HFONT font) {
  {
    Paint paint(dc, kCardFace, kInk);
    RoundRect(dc, 0, 0, w, h, w / 6, w / 6);
  }
  DrawSuit(dc, suit, w / 2, h / 2, w / 2);
  const bool red = suit == Suit::Hearts || suit == Suit::Diamonds;
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, red ? kRed : kInk);
  RECT corner{w / 14, h / 30, w / 2, h / 4};
  DrawTextW(dc, rank, -1, &corner, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  RECT opposite{w / 2, h * 3 / 4, w - w / 14, h - h / 30};
  DrawTextW(dc, rank, -1, &opposite, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

}  // namespace

void DrawLogo(HDC dc, const RECT& bounds) {
  const int w = bounds.right - bounds.left;
  const int h = bounds.bottom - bounds.top;
  {
    Paint baize(dc, kBaize, kBaizeEdge, std::max(2, w / 60));
    RoundRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, w / 8, w / 8);
  }
  // Three cards cascaded from the top left, as they lie in a column.
  const int cardW = w * 9 / 20;
  const int cardH = cardW * 7 / 5;
  const int stepX = (w - cardW) / 4;
  const int stepY = (h - cardH) / 4;
  UniqueFont rankFont = MakeFont(L"Arial", cardW * 0.22, 72, true);
  struct Cascaded {
    const wchar_t* rank;
    Suit suit;
  };
  constexpr std::array<Cascaded, 3> hand{
      {{L"K", Suit::Hearts}, {L"Q", Suit::Clubs}, {L"A", Suit::Spades}}};
  for (size_t i = 0; i < hand.size(); ++i) {
    const int step = static_cast<int>(i) + 1;
    POINT oldOrigin{};
    OffsetViewportOrgEx(dc, bounds.left + stepX * step, bounds.top + stepY * step, &oldOrigin);
    DrawCard(dc, cardW, cardH, hand[i].rank, hand[i].suit, rankFont.get());
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  }
}

void DrawEmblem(HDC dc, const RECT& bounds, int dpi) {
  const int w = bounds.right - bounds.left;
  const int h = bounds.bottom - bounds.top;
  {
    Paint banner(dc, kNavy, kGold, std::max(2, h / 20));
    RoundRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, h / 3, h / 3);
  }
  // Four suit signs across the top, the numbers below them.
  constexpr std::array<Suit, 4> suits{Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
  const int signSize = h / 4;
  for (size_t i = 0; i < suits.size(); ++i) {
    const int x = bounds.left + w * static_cast<int>(2 * i + 1) / 8;
    {
      Paint disc(dc, kCardFace, kGold);
      Circle(dc, x, bounds.top + h * 3 / 10, signSize * 7 / 10);
    }
    DrawSuit(dc, suits[i], x, bounds.top + h * 3 / 10, signSize);
  }
  // The largest type in which the line fits the banner.
  constexpr wchar_t kLine[] = L"Deals 1 - 32000, in order";
  UniqueFont font;
  HGDIOBJ oldFont = nullptr;
  for (double points = 11; points >= 6; points -= 0.5) {
    UniqueFont candidate = MakeFont(L"Arial", points, dpi, true);
    HGDIOBJ previous = SelectObject(dc, candidate.get());
    if (!oldFont) oldFont = previous;
    font = std::move(candidate);  // the one it replaces is no longer selected
    SIZE extent{};
    GetTextExtentPoint32W(dc, kLine, static_cast<int>(wcslen(kLine)), &extent);
    if (extent.cx <= w * 9 / 10) break;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kGold);
  RECT text{bounds.left, bounds.top + h * 11 / 20, bounds.right, bounds.bottom - h / 10};
  DrawTextW(dc, kLine, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

}  // namespace dlm::win
