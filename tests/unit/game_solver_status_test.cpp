// The status line's rules about the solver: verdict texts, what the searches
// could not tell and the longer search, the Undos back to a position that
// can be won, and the hint's lifecycle, driven with the solver's answers
// made up here.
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

constexpr char kDealUntold[] =
    "The solver could not tell whether this deal can be won. Press Ctrl+H to search longer.";
constexpr char kPositionUntold[] =
    "The solver could not tell whether this position can be won. Press Ctrl+H to search longer.";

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
      {"capped searches say so",
       {{Step::Deal, kCapped, kDealUntold},
        {Step::Move, kCapped, kPositionUntold},
        {Step::Move, kWinnable, "This position can be won."}}},
      {"a losing move, then Undo",
       {{Step::Deal, kWinnable, "This deal can be won."},
        {Step::Move, kWinnable, "This position can be won."},
        {Step::Move, kLost,
         "This position cannot be won. Undo 1 move to get back to one that can."},
        {Step::Move, kCapped, kPositionUntold},
        {Step::Move, kLost,
         "This position cannot be won. Undo 3 moves to get back to one that can."},
        {Step::Undo, std::nullopt, kPositionUntold},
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
        case Step::Deal: status.DealStarted(board); break;
        case Step::Move: status.Moved(board); break;
        case Step::Undo: status.Undone(); break;
      }
      // Undo returns to a position already answered: nothing to solve.
      const auto request = status.StartSearch();
      EXPECT_EQ(request.has_value(), event.step != Step::Undo);
      if (request && event.answer) {
        EXPECT_TRUE(status.Solved(request->id, *event.answer));
      }
      EXPECT_EQ(status.Text(), event.text);
    }
  }
}

// The automatic search says nothing for half a second, then that it looks;
// only the current position's running search may say so.
TEST(GameSolverStatus, LongSearchSaysItLooks) {
  SolverStatus status;
  status.DealStarted(Board::Deal(1));
  const auto dealt = status.StartSearch();
  ASSERT_TRUE(dealt);
  EXPECT_EQ(status.Text(), "");
  EXPECT_FALSE(status.SearchTakesLong(dealt->id + 1));
  EXPECT_TRUE(status.SearchTakesLong(dealt->id));
  EXPECT_EQ(status.Text(), "Looking for a way to win\u2026");
  EXPECT_FALSE(status.SearchTakesLong(dealt->id)) << "said once";

  status.Moved(Board::Deal(2));
  const auto moved = status.StartSearch();
  ASSERT_TRUE(moved);
  EXPECT_EQ(status.Text(), "") << "a new position starts quiet";
  EXPECT_FALSE(status.SearchTakesLong(dealt->id)) << "the old search's timer";
  EXPECT_FALSE(status.Solved(dealt->id, kWinnable));
  EXPECT_TRUE(status.SearchTakesLong(moved->id));
  EXPECT_TRUE(status.Solved(moved->id, kCapped));
  EXPECT_EQ(status.Text(), kPositionUntold);
}

// Ctrl+H where the automatic search could not tell starts the longer search
// of that position; what it finds, or that it was stopped, shows then.
TEST(GameSolverStatus, LongerSearch) {
  constexpr char kStopped[] =
      "Search stopped: the solver could not tell whether this deal can be won. Press Ctrl+H to "
      "search longer.";
  constexpr char kLimit[] =
      "The longer search reached its limit: the solver could not tell whether this deal can be "
      "won.";
  enum class End { Answer, Esc, Move };
  const struct {
    const char* name;
    End end;
    Analysis answer;
    const char* text;  // after the end, back on the deal's position
    bool again;        // Ctrl+H then starts another longer search
  } cases[] = {
      {"a win: the hint shows", End::Answer, kWinnable, "Hint: move 6\u2660 to a free cell.",
       false},
      {"a loss", End::Answer, kLost, "This deal cannot be won.", false},
      {"its limit", End::Answer, kCapped, kLimit, false},
      {"Esc", End::Esc, {}, kStopped, true},
      {"a move, then Undo", End::Move, {}, kStopped, true},
  };
  const Board board = Board::Deal(1);  // 6S is exposed in the first column
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolverStatus status;
    status.DealStarted(board);
    const auto automatic = status.StartSearch();
    ASSERT_TRUE(automatic && automatic->search == Search::Automatic);
    ASSERT_TRUE(status.Solved(automatic->id, kCapped));
    const auto longer = status.HintAsked();
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->search, Search::Longer);
    EXPECT_EQ(longer->position.SolverText(), board.SolverText());
    EXPECT_GT(longer->id, automatic->id);
    EXPECT_EQ(status.Text(), "Searching longer\u2026 Esc stops it.");
    EXPECT_FALSE(status.StartSearch()) << "one search at a time";
    EXPECT_FALSE(status.HintAsked()) << "Ctrl+H again waits for it";
    EXPECT_FALSE(status.TakeHint());
    EXPECT_FALSE(status.SearchTakesLong(longer->id)) << "it says what it does already";
    status.OtherInput();
    EXPECT_EQ(status.Text(), "Searching longer\u2026 Esc stops it.") << "other input leaves it";
    status.HintAsked();
    switch (c.end) {
      case End::Answer: EXPECT_TRUE(status.Solved(longer->id, c.answer)); break;
      case End::Esc:
        EXPECT_TRUE(status.StopLongerSearch());
        EXPECT_FALSE(status.Solved(longer->id, kWinnable)) << "a late answer";
        break;
      case End::Move:
        status.Moved(Board::Deal(2));
        EXPECT_TRUE(status.StartSearch());
        status.Undone();
        break;
    }
    EXPECT_FALSE(status.StopLongerSearch());
    EXPECT_EQ(status.Text(), c.text);
    const auto next = status.HintAsked();
    EXPECT_EQ(next.has_value(), c.again);
    if (c.end == End::Answer && c.answer.verdict == Verdict::Unknown) {
      EXPECT_EQ(status.Text(), "No hint: the solver found no way to win.");
    }
  }
}

// Ctrl+H before the automatic search's answer: the line says the hint is
// looked for, Enter meanwhile keeps the request, and the answer shows.
TEST(GameSolverStatus, HintAskedBeforeTheAnswer) {
  const Board board = Board::Deal(1);
  const struct {
    Analysis answer;
    const char* text;
  } cases[] = {
      {kWinnable, "Hint: move 6\u2660 to a free cell."},
      {kLost, "No hint: this position cannot be won."},
      {kCapped, kDealUntold},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SolverStatus status;
    status.DealStarted(board);
    const auto request = status.StartSearch();
    ASSERT_TRUE(request);
    EXPECT_FALSE(status.HintAsked());
    EXPECT_EQ(status.Text(), "Looking for a hint\u2026");
    EXPECT_FALSE(status.TakeHint()) << "Enter before the answer plays nothing";
    EXPECT_TRUE(status.SearchTakesLong(request->id));
    EXPECT_EQ(status.Text(), "Looking for a hint\u2026");
    EXPECT_TRUE(status.Solved(request->id, c.answer));
    EXPECT_EQ(status.Text(), c.text);
    EXPECT_EQ(status.ShownHint(), c.answer.hint);
    EXPECT_EQ(status.TakeHint(), c.answer.hint) << "Enter plays the hint that came";
  }
}

// "Undo N moves" counts to the last position that can be won: positions in
// between that were never answered (a quick next move stopped their search)
// are solved first, newest first, and the count shows once they are.
TEST(GameSolverStatus, UndoCountSolvesThePositionsInBetween) {
  const struct {
    const char* name;
    std::vector<Analysis> answers;  // for the positions before, newest first
    const char* text;
  } cases[] = {
      {"the one before can be won",
       {kWinnable},
       "This position cannot be won. Undo 1 move to get back to one that can."},
      {"two lost, then one that can",
       {kLost, kLost, kWinnable},
       "This position cannot be won. Undo 3 moves to get back to one that can."},
      {"one capped, then one that can",
       {kCapped, kWinnable},
       "This position cannot be won. Undo 2 moves to get back to one that can."},
      {"none can, back to the deal", {kLost, kLost, kLost, kLost}, "This position cannot be won."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolverStatus status;
    // The deal (deal 10's position) and three moves never answered; the
    // fourth move's position cannot be won.
    status.DealStarted(Board::Deal(10));
    for (int deal : {11, 12, 13, 14}) {
      status.StartSearch();
      status.Moved(Board::Deal(deal));
    }
    const auto current = status.StartSearch();
    ASSERT_TRUE(current);
    ASSERT_TRUE(status.Solved(current->id, kLost));
    int deal = 13;
    for (const Analysis& answer : c.answers) {
      EXPECT_EQ(status.Text(), "This position cannot be won.") << "no count yet";
      const auto before = status.StartSearch();
      ASSERT_TRUE(before);
      EXPECT_EQ(before->search, Search::Automatic);
      EXPECT_EQ(before->position.SolverText(), Board::Deal(deal--).SolverText());
      EXPECT_TRUE(status.Solved(before->id, answer));
    }
    EXPECT_FALSE(status.StartSearch()) << "all that the count needs is known";
    EXPECT_EQ(status.Text(), c.text);
  }
}

TEST(GameSolverStatus, UndoCountNeedsAWinnablePositionBefore) {
  const Board board = Board::Deal(1);
  SolverStatus status;
  status.DealStarted(board);
  status.Solved(status.StartSearch()->id, kCapped);
  status.Moved(board);
  status.Solved(status.StartSearch()->id, kLost);
  EXPECT_EQ(status.UndosToWinnable(), std::nullopt);
  EXPECT_FALSE(status.StartSearch());
  EXPECT_EQ(status.Text(), "This position cannot be won.");
}

TEST(GameSolverStatus, AnswersForOtherRequestsAreIgnored) {
  const Board board = Board::Deal(1);
  SolverStatus status;
  status.DealStarted(board);
  const long long dealt = status.StartSearch()->id;
  status.Moved(board);
  EXPECT_FALSE(status.Solved(dealt, kLost));  // late, for the deal's position
  const auto moved = status.StartSearch();
  ASSERT_TRUE(moved);
  EXPECT_EQ(status.Text(), "");
  Analysis stopped = kWinnable;
  stopped.verdict = Verdict::Unknown;
  stopped.stopped = true;
  EXPECT_FALSE(status.Solved(moved->id, stopped));
  EXPECT_TRUE(status.Solved(moved->id, kWinnable));
  EXPECT_FALSE(status.Solved(moved->id, kLost)) << "answered once";
  EXPECT_EQ(status.Text(), "This position can be won.");
}

TEST(GameSolverStatus, HintShownThenPlayedByEnter) {
  const Board board = Board::Deal(1);  // 6S is exposed in the first column
  SolverStatus status;
  status.DealStarted(board);
  const auto request = status.StartSearch();
  status.HintAsked();  // before the answer: shown when it comes
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  status.Solved(request->id, kWinnable);
  EXPECT_EQ(status.ShownHint(), kWinnable.hint);
  EXPECT_EQ(status.Text(), "Hint: move 6\u2660 to a free cell.");
  EXPECT_EQ(status.TakeHint(), kWinnable.hint);
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  EXPECT_EQ(status.TakeHint(), std::nullopt);  // a second Enter does nothing
  EXPECT_EQ(status.Text(), "This deal can be won.");
}

TEST(GameSolverStatus, OtherInputDropsTheHint) {
  const Board board = Board::Deal(1);
  SolverStatus status;
  status.DealStarted(board);
  status.Solved(status.StartSearch()->id, kWinnable);
  status.HintAsked();
  ASSERT_TRUE(status.ShownHint().has_value());
  status.OtherInput();
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  EXPECT_EQ(status.TakeHint(), std::nullopt);
  // A request still waiting is dropped too.
  status.Moved(board);
  const auto request = status.StartSearch();
  status.HintAsked();
  status.OtherInput();
  status.Solved(request->id, kWinnable);
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  // A move or an Undo drops a hint shown.
  status.HintAsked();
  ASSERT_TRUE(status.ShownHint().has_value());
  status.Undone();
  EXPECT_EQ(status.ShownHint(), std::nullopt);
}

TEST(GameSolverStatus, NoHintSaysWhy) {
  SolverStatus status;
  status.DealStarted(Board::Deal(1));
  status.Solved(status.StartSearch()->id, kLost);
  EXPECT_FALSE(status.HintAsked());
  EXPECT_EQ(status.ShownHint(), std::nullopt);
  EXPECT_EQ(status.Text(), "No hint: this position cannot be won.");
  status.OtherInput();
  EXPECT_EQ(status.Text(), "This deal cannot be won.");
}

}  // namespace
}  // namespace game
