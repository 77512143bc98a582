// The status line's rules about the solver: verdict texts, the Undos back to
// a position that can be won, and the hint's lifecycle, driven with the
// solver's answers made up here.
#include <gtest/gtest.h>

#include <string>

#include "game/core/solver_status.h"
#include "game_solver_answers.h"
#include "game_spots.h"

namespace game {
namespace {

using testing::Answer;
using testing::Cell;
using testing::Col;
using testing::kLost;
using testing::kWinnable;

const Analysis kCapped = Answer(Verdict::Unknown);

// One step of a game as the session drives the rules; `answer` is what the
// solver says of the position the step leads to.
enum class Step { Deal, Move, Undo };
struct Event {
  Step step;
  std::optional<Analysis> answer;
  const char* text;  // the line after it
};

struct Story {
  const char* name;
  std::vector<Event> events;
};

TEST(GameSolverStatus, VerdictTexts) {
  const Board board = Board::Deal(1);
  const Story stories[] = {
      {"a deal that can be won",
       {{Step::Deal, std::nullopt, ""}, {Step::Deal, kWinnable, "This deal can be won."}}},
      {"a deal that cannot",
       {{Step::Deal, kLost, "This deal cannot be won."},
        {Step::Move, kLost, "This position cannot be won."}}},
      {"capped searches say nothing",
       {{Step::Deal, kCapped, ""}, {Step::Move, kWinnable, "This position can be won."}}},
      {"a losing move, then Undo",
       {{Step::Deal, kWinnable, "This deal can be won."},
        {Step::Move, kWinnable, "This position can be won."},
        {Step::Move, kLost,
         "This position cannot be won. Undo 1 move to get back to one that can."},
        {Step::Move, kCapped, ""},
        {Step::Move, kLost,
         "This position cannot be won. Undo 3 moves to get back to one that can."},
        {Step::Undo, std::nullopt, ""},
        {Step::Undo, std::nullopt,
         "This position cannot be won. Undo 1 move to get back to one that can."},
        {Step::Undo, std::nullopt, "This position can be won."},
        {Step::Undo, std::nullopt, "This deal can be won."},
        {Step::Undo, std::nullopt, "This deal can be won."}}},
      {"a new deal forgets the old one",
       {{Step::Deal, kWinnable, "This deal can be won."},
        {Step::Move, kLost,
         "This position cannot be won. Undo 1 move to get back to one that can."},
        {Step::Deal, kLost, "This deal cannot be won."},
        {Step::Move, kLost, "This position cannot be won."}}},
  };
  for (const auto& story : stories) {
    SCOPED_TRACE(story.name);
    SolverStatus status;
    for (size_t i = 0; i < story.events.size(); ++i) {
      SCOPED_TRACE("event " + std::to_string(i));
      const Event& event = story.events[i];
      switch (event.step) {
        case Step::Deal: status.DealStarted(); break;
        case Step::Move: status.Moved(board); break;
        case Step::Undo: status.Undone(); break;
      }
      // Undo returns to a position already answered: nothing to solve.
      EXPECT_EQ(status.NeedsSolving(), event.step != Step::Undo)
          << "after " << static_cast<int>(event.step);
      if (event.answer) status.Solved(status.PositionId(), *event.answer);
      EXPECT_EQ(status.Text(board), event.text);
    }
  }
}

TEST(GameSolverStatus, UndoCountNeedsAWinnablePositionBefore) {
  const Board board = Board::Deal(1);
  SolverStatus status;
  status.DealStarted();
  status.Solved(status.PositionId(), kCapped);
  status.Moved(board);
  status.Solved(status.PositionId(), kLost);
  EXPECT_EQ(status.UndosToWinnable(), std::nullopt);
  EXPECT_EQ(status.Text(board), "This position cannot be won.");
}

TEST(GameSolverStatus, AnswersForOtherPositionsAreIgnored) {
  const Board board = Board::Deal(1);
  SolverStatus status;
  status.DealStarted();
  const long long dealt = status.PositionId();
  status.Moved(board);
  status.Solved(dealt, kLost);  // late, for the deal's position
  EXPECT_TRUE(status.NeedsSolving());
  EXPECT_EQ(status.Text(board), "");
  Analysis stopped = kWinnable;
  stopped.verdict = Verdict::Unknown;
  stopped.stopped = true;
  status.Solved(status.PositionId(), stopped);
  EXPECT_TRUE(status.NeedsSolving());
}

TEST(GameSolverStatus, HintShownThenPlayedByEnter) {
  const Board board = Board::Deal(1);  // 6S is exposed in the first column
  SolverStatus status;
  status.DealStarted();
  status.HintAsked();  // before the answer: shown when it comes
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  status.Solved(status.PositionId(), kWinnable);
  EXPECT_EQ(status.ShownHint(), kWinnable.hint);
  EXPECT_EQ(status.Text(board), "Hint: move 6S to a free cell.");
  EXPECT_EQ(status.TakeHint(), kWinnable.hint);
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  EXPECT_EQ(status.TakeHint(), std::nullopt);  // a second Enter does nothing
  EXPECT_EQ(status.Text(board), "This deal can be won.");
}

TEST(GameSolverStatus, OtherInputDropsTheHint) {
  const Board board = Board::Deal(1);
  SolverStatus status;
  status.DealStarted();
  status.Solved(status.PositionId(), kWinnable);
  status.HintAsked();
  ASSERT_TRUE(status.ShownHint().has_value());
  status.OtherInput();
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  EXPECT_EQ(status.TakeHint(), std::nullopt);
  // A request still waiting is dropped too.
  status.Moved(board);
  status.HintAsked();
  status.OtherInput();
  status.Solved(status.PositionId(), kWinnable);
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  // A move or an Undo drops a hint shown.
  status.HintAsked();
  ASSERT_TRUE(status.ShownHint().has_value());
  status.Undone();
  EXPECT_EQ(status.ShownHint(), std::nullopt);
}

TEST(GameSolverStatus, NoHintSaysWhy) {
  const Board board = Board::Deal(1);
  const struct {
    Analysis answer;
    const char* text;
  } cases[] = {
      {kLost, "No hint: this position cannot be won."},
      {kCapped, "No hint: the solver found no way to win."},
  };
  for (const auto& c : cases) {
    SolverStatus status;
    status.DealStarted();
    status.Solved(status.PositionId(), c.answer);
    status.HintAsked();
    EXPECT_EQ(status.ShownHint(), std::nullopt);
    EXPECT_EQ(status.Text(board), c.text);
    status.OtherInput();
    EXPECT_NE(status.Text(board), c.text);
  }
}

}  // namespace
}  // namespace game
