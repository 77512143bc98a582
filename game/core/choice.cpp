#include "game/core/choice.h"

#include <utility>

namespace game {

std::optional<Aim> AimForKey(char key) {
  if (key >= '1' && key <= '8') return Aim{Aim::Kind::Place, {Area::Column, key - '1'}};
  if (key >= 'a' && key <= 'd') return Aim{Aim::Kind::Place, {Area::FreeCell, key - 'a'}};
  if (key >= 'A' && key <= 'D') return Aim{Aim::Kind::Place, {Area::FreeCell, key - 'A'}};
  if (key == '0') return Aim{Aim::Kind::EmptyFreeCell, {}};
  if (key == '9' || key == 'h' || key == 'H') return Aim{Aim::Kind::Home, {}};
  return {};
}

namespace {

ChoiceResult Result(ChoiceResult::Kind kind, Spot from = {}, Spot to = {}, std::string why = {}) {
  ChoiceResult result;
  result.kind = kind;
  result.from = from;
  result.to = to;
  result.why = std::move(why);
  return result;
}

}  // namespace

ChoiceResult Choice::Pick(Aim aim, const Board& board) {
  using Kind = ChoiceResult::Kind;
  if (!selected_) {
    if (aim.kind != Aim::Kind::Place || aim.spot.area == Area::Foundation) {
      return Result(Kind::Refused, {}, {}, "Choose a card to move first.");
    }
    if (!board.MovableCard(aim.spot))
      return Result(Kind::Refused, {}, {}, "There is no card there.");
    selected_ = aim.spot;
    return Result(Kind::Selected, aim.spot);
  }
  const Spot from = *selected_;
  selected_.reset();
  switch (aim.kind) {
    case Aim::Kind::Place:
      if (aim.spot == from) return Result(Kind::Dropped, from);
      // Any foundation means the one the card belongs on.
      if (aim.spot.area == Area::Foundation && !board.CanMove(from, aim.spot)) {
        if (const auto home = board.FoundationFor(from)) return Result(Kind::Move, from, *home);
      }
      return Result(Kind::Move, from, aim.spot);
    case Aim::Kind::EmptyFreeCell:
      if (const auto cell = board.EmptyFreeCell()) return Result(Kind::Move, from, *cell);
      return Result(Kind::Refused, from, {}, "No free cell is empty.");
    case Aim::Kind::Home:
      if (const auto home = board.FoundationFor(from)) return Result(Kind::Move, from, *home);
      if (const auto card = board.MovableCard(from)) {
        return Result(Kind::Refused, from, {}, CardName(*card) + " cannot go home yet.");
      }
      return Result(Kind::Refused, from, {}, "There is no card there.");
  }
  return Result(Kind::Dropped, from);
}

}  // namespace game
