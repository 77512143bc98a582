#include "game/core/analysis.h"

#include <algorithm>

namespace game {
namespace {

Spot ColumnSpot(int index) { return Spot{Area::Column, index}; }
Spot CellSpot(int index) { return Spot{Area::FreeCell, index}; }

Analysis WinnableWith(std::optional<Hint> hint) {
  Analysis analysis;
  analysis.verdict = Verdict::Winnable;
  analysis.hint = hint;
  return analysis;
}

enum class StepState { Done, Ready, Broken };

// Where a step of a plan stands on `position`: its card went home already
// (Done), it is a move our game accepts (Ready, with the move), or it no
// longer fits (Broken).
StepState Resolve(const Board& position, const PlanStep& step, Hint& hint) {
  std::optional<Spot> from;
  int cards = 1;
  for (int i = 0; i < kFreeCells && !from; ++i) {
    if (position.FreeCell(i) == step.card) from = CellSpot(i);
  }
  for (int i = 0; i < kColumns && !from; ++i) {
    const auto& column = position.Column(i);
    const auto found = std::find(column.begin(), column.end(), step.card);
    if (found != column.end()) {
      from = ColumnSpot(i);
      cards = static_cast<int>(column.end() - found);
    }
  }
  if (!from) return StepState::Done;
  std::optional<Spot> to;
  switch (step.to) {
    case Area::Foundation: to = position.FoundationFor(*from); break;
    case Area::FreeCell: to = position.EmptyFreeCell(); break;
    case Area::Column:
      for (int i = 0; i < kColumns && !to; ++i) {
        const auto& column = position.Column(i);
        const bool fits = step.onto ? !column.empty() && column.back() == *step.onto
                                    : column.empty() && ColumnSpot(i) != *from;
        if (fits) to = ColumnSpot(i);
      }
      break;
  }
  if (!to || position.CardsMoved(*from, *to, cards) != cards) return StepState::Broken;
  hint = Hint{*from, *to, cards};
  return StepState::Ready;
}

// Moves `cards` cards from column `from` to column `to` on `board` by moves
// our game accepts, recording them: in one move when our run limit allows,
// otherwise as the classic supermove does, parking part of the run in one of
// the `spare` empty columns, moving the rest, and bringing the part back;
// each part moves the same way with one empty column fewer. False when the
// free cells and empty columns are too few.
bool MoveRun(Board& board, int from, int to, int cards, std::vector<int> spare,
             std::vector<Hint>& steps) {
  auto step = [&](Spot a, Spot b, int count) {
    if (board.CardsMoved(a, b, count) != count || !board.Move(a, b, count)) return false;
    steps.push_back(Hint{a, b, count});
    return true;
  };
  const Spot source = ColumnSpot(from);
  const Spot target = ColumnSpot(to);
  if (board.CardsMoved(source, target, cards) == cards) return step(source, target, cards);
  if (spare.empty()) return false;
  const int park = spare.back();
  spare.pop_back();
  int freeCells = 0;
  for (int i = 0; i < kFreeCells; ++i) freeCells += board.FreeCell(i) ? 0 : 1;
  const int parked = std::min(cards - 1, (freeCells + 1) << spare.size());
  return MoveRun(board, from, park, parked, spare, steps) &&
         MoveRun(board, from, to, cards - parked, spare, steps) &&
         MoveRun(board, park, to, parked, spare, steps);
}

}  // namespace

std::vector<Hint> RunMoveSteps(const Board& position, int from, int to, int cards) {
  if (cards < 1 || static_cast<int>(position.Column(from).size()) < cards) return {};
  std::vector<int> spare;
  for (int i = 0; i < kColumns; ++i) {
    if (i != from && i != to && position.Column(i).empty()) spare.push_back(i);
  }
  Board board = position;
  std::vector<Hint> steps;
  if (!MoveRun(board, from, to, cards, spare, steps)) return {};
  return steps;
}

std::optional<Analysis> FollowPlan(const Board& position, std::span<const PlanStep> plan) {
  for (size_t i = 0; i < plan.size(); ++i) {
    Hint hint;
    switch (Resolve(position, plan[i], hint)) {
      case StepState::Done: continue;
      case StepState::Broken: return std::nullopt;
      case StepState::Ready: {
        Analysis analysis = WinnableWith(hint);
        analysis.plan.assign(plan.begin() + static_cast<std::ptrdiff_t>(i), plan.end());
        return analysis;
      }
    }
  }
  if (!position.IsWon()) return std::nullopt;
  return WinnableWith(std::nullopt);
}

std::string HintText(const Board& position, const Hint& hint) {
  const auto card = position.MovableCard(hint.from);
  if (!card) return {};
  std::string what;
  if (hint.cards > 1) {
    const auto& column = position.Column(hint.from.index);
    what = "the " + std::to_string(hint.cards) + " cards from " +
           CardName(column[column.size() - hint.cards]);
  } else {
    what = CardName(*card);
  }
  std::string where;
  switch (hint.to.area) {
    case Area::Foundation: where = "home"; break;
    case Area::FreeCell: where = "to a free cell"; break;
    case Area::Column: {
      const auto& column = position.Column(hint.to.index);
      where = column.empty() ? "to an empty column" : "onto " + CardName(column.back());
      break;
    }
  }
  return "Hint: move " + what + " " + where + ".";
}

}  // namespace game
