// Where things lie on the board in a client area of a given size, and what
// lies under a point: the painter and the mouse use the same sums.
#pragma once

#include <cstddef>
#include <optional>

#include "game/core/board.h"

namespace game {

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// Eight slots across (four free cells, four foundations) above eight
// columns, all scaled to the table's size in pixels.
struct Geometry {
  int left = 0;
  int gap = 0;
  int cardWidth = 0;
  int cardHeight = 0;
  int topRow = 0;
  int columnsTop = 0;
  int bottom = 0;

  static Geometry For(int width, int height);

  int SlotLeft(int index) const { return left + index * (cardWidth + gap); }
  // Slot 0..3 a free cell, 4..7 a foundation.
  Rect TopSlot(int index) const;
  // Vertical distance between the tops of neighbouring cards in a column of
  // `count` cards: a quarter card, less when the column would not fit.
  int Step(size_t count) const;
  Rect ColumnCard(int column, size_t position, size_t count) const;
  // The position in a column of `count` cards of the card under `p`: the
  // lowest-lying card whose face holds the point. None below the column.
  std::optional<size_t> CardAt(int column, size_t count, Point p) const;
  // The free cell, foundation or column under `p`; a point anywhere in a
  // column's lane means that column.
  std::optional<Spot> HitTest(Point p) const;
};

}  // namespace game
