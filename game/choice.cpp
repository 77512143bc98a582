#include "choice.h"

namespace game {

std::optional<Aim> AimForKey(char key) {
  if (key >= '1' && key <= '8') return Aim{Aim::Kind::Place, {Area::Column, key - '1'}};
  if (key >= 'a' && key <= 'd') return Aim{Aim::Kind::Place, {Area::FreeCell, key - 'a'}};
  if (key >= 'A' && key <= 'D') return Aim{Aim::Kind::Place, {Area::FreeCell, key - 'A'}};
  if (key == '0') return Aim{Aim::Kind::EmptyFreeCell, {}};
  if (key == '9' || key == 'h' || key == 'H') return Aim{Aim::Kind::Home, {}};
  return {};
}

ChoiceResult Choice::Pick(Aim aim, const Board& board) {
  using Kind = ChoiceResult::Kind;
  if (!selected_) {
    if (aim.kind != Aim::Kind::Place || aim.spot.area == Area::Foundation) {
      return {Kind::Refused, {}, {}, "Choose a card to move first."};
    }
    if (!board.MovableCard(aim.spot)) return {Kind::Refused, {}, {}, "There is no card there."};
    selected_ = aim.spot;
    return {Kind::Selected, aim.spot};
  }
  const Spot from = *selected_;
  selected_.reset();
  switch (aim.kind) {
    case Aim::Kind::Place:
      if (aim.spot == from) return {Kind::Dropped, from};
      // Any foundation means the one the card belongs on.
      if (aim.spot.area == Area::Foundation && !board.CanMove(from, aim.spot)) {
        if (const auto home = board.FoundationFor(from)) return {Kind::Move, from, *home};
      }
      return {Kind::Move, from, aim.spot};
    case Aim::Kind::EmptyFreeCell:
      if (const auto cell = board.EmptyFreeCell()) return {Kind::Move, from, *cell};
      return {Kind::Refused, from, {}, "No free cell is empty."};
    case Aim::Kind::Home:
      if (const auto home = board.FoundationFor(from)) return {Kind::Move, from, *home};
      if (const auto card = board.MovableCard(from)) {
        return {Kind::Refused, from, {}, CardText(*card) + " cannot go home yet."};
      }
      return {Kind::Refused, from, {}, "There is no card there."};
  }
  return {Kind::Dropped, from};
}

}  // namespace game
