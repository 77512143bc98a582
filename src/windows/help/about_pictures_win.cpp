#include "windows/help/about_pictures_win.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/gdi_win.h"
#include "game/cards/card_painter_win.h"

namespace dlm::win {

namespace {

using game::Card;
using game::Suit;
using game::win::DrawCard;
using game::win::DrawCardBack;
using game::win::DrawSuit;
using game::win::kCardColor;
using game::win::kTableColor;
using game::win::kTableEdgeColor;

constexpr COLORREF kGold = RGB(214, 170, 60);
constexpr COLORREF kNavy = RGB(24, 40, 96);

void Circle(HDC dc, int x, int y, int r) { Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1); }

}  // namespace

void DrawLogo(HDC dc, const RECT& bounds) {
  const int w = bounds.right - bounds.left;
  const int h = bounds.bottom - bounds.top;
  {
    Paint baize(dc, kTableColor, kTableEdgeColor, std::max(2, w / 60));
    RoundRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, w / 8, w / 8);
  }
  // A back and two faces cascaded from the top left, as they lie in a column.
  const int cardW = w * 9 / 20;
  const int cardH = cardW * 7 / 5;
  const int stepX = (w - cardW) / 4;
  const int stepY = (h - cardH) / 4;
  constexpr std::array<Card, 2> hand{{{13, Suit::Hearts}, {1, Suit::Spades}}};
  for (int step = 1; step <= 3; ++step) {
    const int left = bounds.left + stepX * step;
    const int top = bounds.top + stepY * step;
    const RECT card = {left, top, left + cardW, top + cardH};
    if (step == 1) {
      DrawCardBack(dc, card);
    } else {
      DrawCard(dc, card, hand[static_cast<size_t>(step - 2)]);
    }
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
      Paint disc(dc, kCardColor, kGold);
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
    if (TextExtent(dc, kLine).cx <= w * 9 / 10) break;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kGold);
  RECT text{bounds.left, bounds.top + h * 11 / 20, bounds.right, bounds.bottom - h / 10};
  DrawTextW(dc, kLine, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

}  // namespace dlm::win
