#include "game/cards/card_painter_win.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/gdi_win.h"

namespace game::win {

namespace {

void FillPolygon(HDC dc, std::initializer_list<POINT> points) {
  Polygon(dc, points.begin(), static_cast<int>(points.size()));
}

void FillCircle(HDC dc, int cx, int cy, int r) {
  Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
}

using dlm::win::Paint;
using dlm::win::Selection;
using dlm::win::UniqueGdi;

int Rounding(const RECT& r) { return std::max(2, static_cast<int>(r.right - r.left) / 10); }

}  // namespace

void DrawSuit(HDC dc, Suit suit, int cx, int cy, int size) {
  const COLORREF color = IsRed(suit) ? kRedInkColor : kBlackInkColor;
  Paint paint(dc, color, color);
  const int h = std::max(2, size / 2);
  const int r = std::max(1, size / 4);
  switch (suit) {
    case Suit::Diamonds:
      FillPolygon(dc, {{cx, cy - h}, {cx + h * 3 / 4, cy}, {cx, cy + h}, {cx - h * 3 / 4, cy}});
      break;
    case Suit::Hearts:
      FillCircle(dc, cx - r, cy - r / 2, r);
      FillCircle(dc, cx + r, cy - r / 2, r);
      FillPolygon(dc, {{cx - 2 * r, cy - r / 4}, {cx + 2 * r, cy - r / 4}, {cx, cy + h}});
      break;
    case Suit::Spades:
      FillCircle(dc, cx - r, cy + r / 3, r);
      FillCircle(dc, cx + r, cy + r / 3, r);
      FillPolygon(dc, {{cx - 2 * r, cy + r / 4}, {cx + 2 * r, cy + r / 4}, {cx, cy - h}});
      FillPolygon(dc, {{cx, cy}, {cx - r * 2 / 3, cy + h}, {cx + r * 2 / 3, cy + h}});
      break;
    case Suit::Clubs:
      FillCircle(dc, cx, cy - r, r * 9 / 10);
      FillCircle(dc, cx - r, cy + r / 3, r * 9 / 10);
      FillCircle(dc, cx + r, cy + r / 3, r * 9 / 10);
      FillPolygon(dc, {{cx, cy - r / 2}, {cx - r * 2 / 3, cy + h}, {cx + r * 2 / 3, cy + h}});
      break;
  }
}

void DrawCard(HDC dc, const RECT& r, Card card, bool selected) {
  const std::wstring rank =
      card.rank == 10 ? L"10" : std::wstring(1, static_cast<wchar_t>(RankChar(card.rank)));
  {
    Paint paint(dc, selected ? kSelectedCardColor : kCardColor, kBlackInkColor);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, Rounding(r), Rounding(r));
  }
  const int width = r.right - r.left;
  const int pad = std::max(2, width / 16);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsRed(card.suit) ? kRedInkColor : kBlackInkColor);
  TextOutW(dc, r.left + pad, r.top + pad / 2, rank.c_str(), static_cast<int>(rank.size()));
  const SIZE extent = dlm::win::TextExtent(dc, rank);
  const int small = std::max(4, width / 5);
  DrawSuit(dc, card.suit, r.left + pad + extent.cx + pad + small / 2,
           r.top + pad / 2 + extent.cy / 2, small);
  DrawSuit(dc, card.suit, (r.left + r.right) / 2, r.top + (r.bottom - r.top) * 3 / 5, width / 2);
}

void DrawCardSlot(HDC dc, const RECT& r) {
  UniqueGdi<HPEN> pen(CreatePen(PS_SOLID, 1, kTableEdgeColor));
  Selection usePen(dc, pen.get());
  Selection useBrush(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, r.left, r.top, r.right, r.bottom, Rounding(r), Rounding(r));
}

}  // namespace game::win
