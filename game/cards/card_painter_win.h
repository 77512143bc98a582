// Playing cards and suit signs as both programs draw them: our FreeCell's
// board and Dealminder's About window.
//
// A card's face is the deck's art (card_faces.h) rendered once per card size
// into a cached 32-bit bitmap with alpha (its corners transparent over the
// table) and painted from there; a new size is rendered again, never each
// paint. A window that registers with RepaintWhenCardFacesReady gets a new
// size rendered off its thread: until then its cards are the nearest size
// kept, stretched, and the window is repainted once they are ready. Without
// a registered window (a picture drawn once, the About window's), a missing
// face is rendered where it is asked for.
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

// A card's face filling `r`: corner indices (rank above suit) at the top
// left and, turned, at the bottom right, the pips of its rank or a court
// picture. A selected card is tinted kSelectedCardColor.
void DrawCard(HDC dc, const RECT& r, Card card, bool selected = false);

// A card's back filling `r`.
void DrawCardBack(HDC dc, const RECT& r);

// An empty place on the table for a card. It also asks for the faces at its
// size, so that they are being rendered before the first card is dealt.
void DrawCardSlot(HDC dc, const RECT& r);

// Renders every face at width × height in the background, unless kept.
void PrepareCardFaces(int width, int height);

// Whether every face at width × height is rendered and kept.
bool CardFacesReady(int width, int height);

// `window` is repainted whenever faces asked for in the background are
// ready, and its cards may be painted from a stand-in size meanwhile. A
// window that has gone is skipped.
void RepaintWhenCardFacesReady(HWND window);

// Drops every kept picture (and waits for a background rendering to stop).
void DropCardFaces();

}  // namespace game::win
