#include "game/core/geometry.h"

#include <algorithm>

namespace game {

Geometry Geometry::For(int width, int height) {
  Geometry g;
  g.gap = std::max(2, width / 64);
  g.cardWidth = std::max(8, (width - 9 * g.gap) / 8);
  g.cardHeight = g.cardWidth * 7 / 5;
  // Keep room for the top row and a column of a few cards in a low window.
  const int tallest = std::max(12, (height - 4 * g.gap) * 2 / 5);
  if (g.cardHeight > tallest) {
    g.cardHeight = tallest;
    g.cardWidth = g.cardHeight * 5 / 7;
  }
  g.left = std::max(0, (width - 8 * g.cardWidth - 7 * g.gap) / 2);
  g.topRow = g.gap;
  g.columnsTop = g.topRow + g.cardHeight + 2 * g.gap;
  g.bottom = height - g.gap;
  return g;
}

Rect Geometry::TopSlot(int index) const {
  const int x = SlotLeft(index);
  return {x, topRow, x + cardWidth, topRow + cardHeight};
}

int Geometry::Step(size_t count) const {
  const int normal = cardHeight / 4;
  if (count < 2) return normal;
  const int room = bottom - columnsTop - cardHeight;
  return std::clamp(room / static_cast<int>(count - 1), std::max(3, cardHeight / 10), normal);
}

Rect Geometry::ColumnCard(int column, size_t position, size_t count) const {
  const int x = SlotLeft(column);
  const int y = columnsTop + static_cast<int>(position) * Step(count);
  return {x, y, x + cardWidth, y + cardHeight};
}

std::optional<size_t> Geometry::CardAt(int column, size_t count, Point p) const {
  for (size_t k = count; k-- > 0;) {
    const Rect r = ColumnCard(column, k, count);
    if (p.y >= r.top && p.y < r.bottom) return k;
  }
  return {};
}

std::optional<Spot> Geometry::HitTest(Point p) const {
  for (int i = 0; i < 8; ++i) {
    const int x = SlotLeft(i);
    if (p.x < x || p.x >= x + cardWidth) continue;
    if (p.y >= topRow && p.y < topRow + cardHeight) {
      return i < 4 ? Spot{Area::FreeCell, i} : Spot{Area::Foundation, i - 4};
    }
    if (p.y >= columnsTop) return Spot{Area::Column, i};
  }
  return {};
}

}  // namespace game
