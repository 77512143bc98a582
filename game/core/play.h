// A deal being played: the position, the moves made since the deal, and the
// classic game's automatic moves home after each of the player's moves.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/board.h"

namespace game {

// One move of a step of play: the player's, or a move home after it.
struct MoveStep {
  Spot from;
  Spot to;
  int cards = 1;
  friend bool operator==(const MoveStep&, const MoveStep&) = default;
};

struct MoveResult {
  bool made = false;
  int cards = 0;      // cards the player's move took
  int automatic = 0;  // safe moves home that followed it
  std::string why;    // when not made: why, for the status line
  // When made: the player's move, then each move home, in the order made.
  std::vector<MoveStep> steps;
};

class Play {
 public:
  // Precondition: IsValidDealNumber(dealNumber).
  explicit Play(int dealNumber);
  // A position to play from, as if just dealt (for tests).
  Play(int dealNumber, Board position);

  int DealNumber() const { return dealNumber_; }
  const Board& Position() const { return board_; }

  // Makes the player's move, then every safe move home (Board::SafeMoveHome)
  // until none is left. All of it is one step of the history. Nothing moves
  // by itself at the deal or after Undo.
  MoveResult Move(Spot from, Spot to, int maxCards = kDeckSize);

  // Takes back the last step: the player's move with the moves home that
  // followed it. False when the position is the deal's own.
  bool Undo();
  bool CanUndo() const { return !history_.empty(); }
  // Makes again the last step Undo took back, its moves home with it, and
  // gives its moves in the order made (as MoveResult::steps). A new move
  // forgets what Undo took back. Nothing when there is nothing to redo.
  std::optional<std::vector<MoveStep>> Redo();
  bool CanRedo() const { return !undone_.empty(); }

  bool IsWon() const { return board_.IsWon(); }
  // Not won, and no card can move anywhere.
  bool IsStuck() const { return !board_.IsWon() && !board_.HasLegalMove(); }

  // For tests of the game's end (see Board::ArrangeFinalMove); the history
  // (and what could be redone) is dropped with the position it led to.
  std::pair<Spot, Spot> ArrangeFinalMove();

 private:
  int dealNumber_;
  Board board_;
  // A step of the history: the position on one side of it and its moves.
  struct Step {
    Board position;
    std::vector<MoveStep> moves;
  };
  std::vector<Step> history_;  // the position before each step
  std::vector<Step> undone_;   // the position after each step undone, the last undone last
};

}  // namespace game
