// Made-up answers of the solver, for the rules that show them.
#pragma once

#include <optional>

#include "game/solver/solver.h"
#include "game_spots.h"

namespace game::testing {

inline Analysis Answer(Verdict verdict, std::optional<Hint> hint = std::nullopt) {
  Analysis analysis;
  analysis.verdict = verdict;
  analysis.hint = hint;
  return analysis;
}

inline const Analysis kWinnable = Answer(Verdict::Winnable, Hint{Col(0), Cell(0), 1});
inline const Analysis kLost = Answer(Verdict::Unwinnable);

}  // namespace game::testing
