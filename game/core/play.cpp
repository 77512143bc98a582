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
  Board before = board_;
  undone_.clear();
  board_.Move(from, to, maxCards);
  result.made = true;
  result.steps.push_back({from, to, result.cards});
  while (const auto home = board_.SafeMoveHome()) {
    board_.Move(home->first, home->second);
    ++result.automatic;
    result.steps.push_back({home->first, home->second, 1});
  }
  history_.push_back({std::move(before), result.steps});
  return result;
}

bool Play::Undo() {
  if (history_.empty()) return false;
  Step& last = history_.back();
  undone_.push_back({std::move(board_), std::move(last.moves)});
  board_ = std::move(last.position);
  history_.pop_back();
  return true;
}

std::optional<std::vector<MoveStep>> Play::Redo() {
  if (undone_.empty()) return std::nullopt;
  Step& next = undone_.back();
  history_.push_back({std::move(board_), next.moves});
  board_ = std::move(next.position);
  std::vector<MoveStep> moves = std::move(next.moves);
  undone_.pop_back();
  return moves;
}

std::pair<Spot, Spot> Play::ArrangeFinalMove() {
  history_.clear();
  undone_.clear();
  return board_.ArrangeFinalMove();
}

}  // namespace game
