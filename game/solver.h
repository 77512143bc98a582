// Whether a position can be won, and the next move of a win, from Freecell
// Solver's library (third_party/fc-solve). Portable; one call solves one
// position and may take up to about a second, so the window asks it on a
// worker thread (solver_worker.h).
#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "board.h"

namespace game {

enum class Verdict {
  Unknown,     // the search was capped or stopped before it knew
  Winnable,    // a solution was found, or the position is won
  Unwinnable,  // a search of every single-card move ended without a win
};

// A move our game makes as it stands: Board::Check(from, to, cards) allows
// it and it takes `cards` cards.
struct Hint {
  Spot from;
  Spot to;
  int cards = 1;

  friend bool operator==(const Hint&, const Hint&) = default;
};

// Caps on each of the two searches of a position, so that none takes
// unbounded time or memory. Iterations are states a search expanded; stored
// states are what it keeps in memory (about 700 bytes each, with the hash
// tables and allocation packs: deal 11982 takes 85 MB in all).
struct SolverLimits {
  long long iterations = 600'000;
  long long storedStates = 150'000;
  // Iterations of the single-card search between two looks at the stop
  // request; the looking-glass scans, slower per iteration, make half as many.
  long long step = 8'000;
};

struct Analysis {
  Verdict verdict = Verdict::Unknown;
  // The next move of a solution; none when not Winnable or already won.
  std::optional<Hint> hint;
  // The stop request ended the search; the verdict is then Unknown.
  bool stopped = false;
  // Iterations of both searches together, for figures.
  long long iterations = 0;
};

// Solves `position` with two searches taking turns: Freecell Solver's
// "looking-glass" preset, which finds most wins fast but cannot prove a
// loss, and an exhaustive search of single-card moves, which proves the loss
// when it ends. A stop request is honoured within one step.
Analysis Analyse(const Board& position, std::stop_token stop = {}, const SolverLimits& limits = {});

// The move that starts taking `cards` cards from column `from` to column
// `to` in our game: the move itself when the run limit allows it, otherwise
// the first single-card move of the shortest way through the free cells and
// empty columns. None when there is no such way.
std::optional<Hint> FirstStepOfRunMove(const Board& position, int from, int to, int cards);

// The status line's name of a hint, as "Hint: move 7H onto 8S."
std::string HintText(const Board& position, const Hint& hint);

}  // namespace game
