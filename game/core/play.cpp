#include "game/core/play.h"

#include <utility>

namespace game {

Play::Play(int dealNumber) : dealNumber_(dealNumber), board_(Board::Deal(dealNumber)) {}

Play::Play(int dealNumber, Board position) : dealNumber_(dealNumber), board_(std::move(position)) {}

MoveResult Play::Move(Spot from, Spot to, int maxCards) {
  MoveResult result;
  result.cards = board_.CardsMoved(from, to, maxCards);
  if (result.cards == 0) {
    result.why = board_.WhyRefused(from, to, maxCards);
    return result;
  }
  // Whole positions are kept: undo then restores exactly, free cells' places included.
  history_.push_back(board_);
  board_.Move(from, to, maxCards);
  result.made = true;
  result.steps.push_back({from, to, result.cards});
  while (const auto home = board_.SafeMoveHome()) {
    board_.Move(home->first, home->second);
    ++result.automatic;
    result.steps.push_back({home->first, home->second, 1});
  }
  return result;
}

bool Play::Undo() {
  if (history_.empty()) return false;
  board_ = std::move(history_.back());
  history_.pop_back();
  return true;
}

std::pair<Spot, Spot> Play::ArrangeFinalMove() {
  history_.clear();
  return board_.ArrangeFinalMove();
}

}  // namespace game
