// What the game knows of a position's future: whether it can be won, the
// next move of a win (a hint) and the rest of the solution it came from, as
// the solver (game/solver) answers them; and the rules that keep a solution
// in step with the position as the player follows it. Portable, and free of
// the solver's library.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/board.h"

namespace game {

enum class Verdict {
  Unknown,     // the search was capped or stopped before it knew
  Winnable,    // a solution was found, or the position is won
  Unwinnable,  // a search of every single-card move ended without a win
};

// The automatic search after each position, capped to stay quick and
// small, or the longer one the player asks for where that one could not
// tell (the limits of each are the solver's, game/solver/solver.h).
enum class Search { Automatic, Longer };

// A move our game makes as it stands: Board::Check(from, to, cards) allows
// it and it takes `cards` cards.
struct Hint {
  Spot from;
  Spot to;
  int cards = 1;

  friend bool operator==(const Hint&, const Hint&) = default;
};

// A move of a solution, by card, so that it still names the same move once
// the game's own moves home have changed the position: `card` moves (with
// the cards on it) home, into a free cell, or into a column: onto `onto`, or
// into an empty one when none.
struct PlanStep {
  Card card;
  Area to = Area::Column;
  std::optional<Card> onto;

  friend bool operator==(const PlanStep&, const PlanStep&) = default;
};

struct Analysis {
  Verdict verdict = Verdict::Unknown;
  // The next move of a solution; none when not Winnable or already won.
  std::optional<Hint> hint;
  // The rest of the solution from this position, the hint first.
  std::vector<PlanStep> plan;
  // The stop request ended the search; the verdict is then Unknown.
  bool stopped = false;
  // Iterations of both searches together, and the positions they stored,
  // for figures.
  long long iterations = 0;
  long long storedStates = 0;
};

// Where a solution goes on from `position`: the hint is its first step whose
// card is not home yet, and the plan goes on from there. A winnable verdict
// when every card is home. None when a step no longer fits the position.
// After a hint was played (and the game's moves home after it), the plan
// without its first step goes on from the new position, so that hints
// follow one solution to the end.
std::optional<Analysis> FollowPlan(const Board& position, std::span<const PlanStep> plan);

// The moves our game accepts that take `cards` cards from column `from` to
// column `to`: the move itself when our run limit allows it, otherwise moves
// of parts of the run through the free cells and empty columns (Freecell
// Solver's limit is higher with two or more empty columns). Empty when the
// free cells and empty columns are too few.
std::vector<Hint> RunMoveSteps(const Board& position, int from, int to, int cards);

// The status line's name of a hint, as "Hint: move 7♥ onto 8♠." (UTF-8).
std::string HintText(const Board& position, const Hint& hint);

}  // namespace game
