#include "game/win/board_painter_win.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/gdi_win.h"
#include "game/cards/card_painter_win.h"

namespace game::win {

namespace {

RECT ToRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

void DrawDragged(HDC dc, const Geometry& g, const Board& board, const Press& drag, Point at) {
  std::vector<Card> cards;
  if (drag.from.area == Area::FreeCell) {
    if (const auto card = board.FreeCell(drag.from.index)) cards.push_back(*card);
  } else {
    const auto& column = board.Column(drag.from.index);
    cards.assign(column.end() - std::min<size_t>(column.size(), drag.cards), column.end());
  }
  const int left = at.x - drag.grab.x;
  const int top = at.y - drag.grab.y;
  for (size_t k = 0; k < cards.size(); ++k) {
    const int y = top + static_cast<int>(k) * g.Step(1);
    DrawCard(dc, {left, y, left + g.cardWidth, y + g.cardHeight}, cards[k], true);
  }
}

// Where a card put on `spot` would go: its top slot, or below the column's
// last card (at the column's head when empty).
RECT TargetRect(const Geometry& g, const Board& board, Spot spot) {
  switch (spot.area) {
    case Area::FreeCell: return ToRect(g.TopSlot(spot.index));
    case Area::Foundation: return ToRect(g.TopSlot(4 + spot.index));
    case Area::Column: break;
  }
  const size_t count = board.Column(spot.index).size();
  return ToRect(g.ColumnCard(spot.index, count == 0 ? 0 : count - 1, std::max<size_t>(count, 1)));
}

// The hint's target, framed so that it shows over a card or an empty slot.
void FrameTarget(HDC dc, RECT r) {
  dlm::win::UniqueGdi<HBRUSH> mark(CreateSolidBrush(RGB(255, 215, 0)));
  for (int k = 0; k < 3; ++k) {
    FrameRect(dc, &r, mark.get());
    InflateRect(&r, -1, -1);
  }
}

// A foundation's top card, or the one under it while `hidden` cards have
// still to land on it.
std::optional<Card> FoundationShown(std::optional<Card> top, int hidden) {
  if (!top || hidden == 0) return top;
  if (top->rank <= hidden) return std::nullopt;
  return Card{top->rank - hidden, top->suit};
}

// The covered card the right button shows, whole over the cards below it.
void DrawPeeked(HDC dc, const Geometry& g, const Board& board, Card card) {
  for (int c = 0; c < kColumns; ++c) {
    const auto& column = board.Column(c);
    for (size_t k = 0; k < column.size(); ++k) {
      if (column[k] == card) DrawCard(dc, ToRect(g.ColumnCard(c, k, column.size())), card);
    }
  }
}

}  // namespace

void PaintBoard(HDC dc, int width, int height, const Session& session, const Overlay& overlay) {
  dlm::win::UniqueGdi<HBRUSH> table(CreateSolidBrush(kTableColor));
  RECT all = {0, 0, width, height};
  FillRect(dc, &all, table.get());
  const Geometry g = Geometry::For(width, height);

  const Play* play = session.Current();
  const auto selected = session.Selected();
  // Dragged cards are drawn under the pointer, not in their place.
  const Press* drag = session.Dragged();
  // The hint's cards are tinted as a chosen card is, and its target framed.
  const auto hint = session.ShownHint();
  // Cards on their way are drawn over the board, not yet at their places.
  const Motion* motion = overlay.motion;
  auto hidden = [&](Spot spot) { return motion ? motion->Hidden(spot, overlay.now) : 0; };
  for (int i = 0; i < 8; ++i) {
    const RECT slot = ToRect(g.TopSlot(i));
    DrawCardSlot(dc, slot);
    std::optional<Card> card;
    if (play) card = i < 4 ? play->Position().FreeCell(i) : play->Position().FoundationTop(i - 4);
    if (drag && drag->from == Spot{Area::FreeCell, i}) card.reset();
    if (i < 4 && hidden({Area::FreeCell, i}) > 0) card.reset();
    if (i >= 4) card = FoundationShown(card, hidden({Area::Foundation, i - 4}));
    const bool hinted = i < 4 && hint && hint->from == Spot{Area::FreeCell, i};
    if (card) DrawCard(dc, slot, *card, hinted || (i < 4 && selected == Spot{Area::FreeCell, i}));
  }
  if (!play) return;
  const Board& board = play->Position();
  for (int c = 0; c < kColumns; ++c) {
    const auto& column = board.Column(c);
    size_t shown = column.size();
    size_t away = static_cast<size_t>(hidden({Area::Column, c}));
    if (drag && drag->from == Spot{Area::Column, c}) away = std::max<size_t>(away, drag->cards);
    shown -= std::min(shown, away);
    for (size_t k = 0; k < shown; ++k) {
      const bool chosen = !drag && selected == Spot{Area::Column, c} && k + 1 == column.size();
      const bool hinted = hint && hint->from == Spot{Area::Column, c} &&
                          k + static_cast<size_t>(hint->cards) >= column.size();
      DrawCard(dc, ToRect(g.ColumnCard(c, k, column.size())), column[k], chosen || hinted);
    }
  }
  if (motion) {
    // A card chosen while on its way shows chosen there.
    const auto chosen = selected ? board.MovableCard(*selected) : std::nullopt;
    for (const Sprite& sprite : motion->Frame(g, overlay.now)) {
      DrawCard(dc, ToRect(sprite.rect), sprite.card, chosen == sprite.card);
    }
  }
  if (hint) FrameTarget(dc, TargetRect(g, board, hint->to));
  if (overlay.peeked) DrawPeeked(dc, g, board, *overlay.peeked);
  if (drag) DrawDragged(dc, g, board, *drag, session.DragPoint());
}

}  // namespace game::win
