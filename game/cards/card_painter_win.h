// Playing cards and suit signs as both programs draw them: our FreeCell's
// board and Dealminder's About window.
#pragma once

#include <windows.h>

#include "game/cards/card.h"

namespace game::win {

// The colours of the card table.
constexpr COLORREF kTableColor = RGB(0, 110, 40);
constexpr COLORREF kTableEdgeColor = RGB(0, 80, 28);
constexpr COLORREF kCardColor = RGB(255, 255, 255);
constexpr COLORREF kSelectedCardColor = RGB(160, 200, 255);
constexpr COLORREF kRedInkColor = RGB(200, 0, 0);
constexpr COLORREF kBlackInkColor = RGB(0, 0, 0);

// A suit's sign of about `size` pixels centred on (cx, cy).
void DrawSuit(HDC dc, Suit suit, int cx, int cy, int size);

// A card's face filling `r`: its rank ("A", "10", "K") at the top left in
// the DC's current font with a small sign beside it, which stay visible when
// the next card of a column covers the rest, and a large sign below the
// middle. A selected card is tinted.
void DrawCard(HDC dc, const RECT& r, Card card, bool selected = false);

// An empty place on the table for a card.
void DrawCardSlot(HDC dc, const RECT& r);

}  // namespace game::win
