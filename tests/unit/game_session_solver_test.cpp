// The solver in our FreeCell's session, against a fake window: what is
// solved when, the verdict on the status line after a deal, a move and Undo,
// answers for positions gone by, the hint asked, played and dropped, and the
// line when no move is left.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/session.h"
#include "game/solver/solver.h"
#include "game_session_fake.h"
#include "game_solver_answers.h"
#include "game_spots.h"

namespace {

using game::Analysis;
using game::Hint;
using game::Verdict;
using game::testing::Cell;
using game::testing::Col;

using game::testing::Answer;
using game::testing::kLost;
using game::testing::kWinnable;

struct Fixture : game::testing::SessionFixture {
  // The search asked for now; fails when none is.
  long long Asked() const {
    EXPECT_TRUE(view.solving.has_value()) << "a search of the current position";
    if (!view.solving) return -1;
    EXPECT_EQ(view.solving->position.SolverText(), Position());
    return view.solving->id;
  }
  // Answers the search asked for now as the solver would.
  void AnswerTruly() {
    const long long id = Asked();
    session.Solved(id, game::Analyse(view.solving->position));
  }
};

TEST(GameSessionSolver, VerdictAfterDealMoveAndUndo) {
  Fixture f;
  f.Select(3);
  const long long dealt = f.Asked();
  EXPECT_EQ(f.view.status, "") << "nothing known yet";
  f.session.Solved(dealt, kWinnable);
  EXPECT_EQ(f.view.status, "This deal can be won.");

  f.Type("5h");
  const long long moved = f.Asked();
  EXPECT_NE(moved, dealt);
  EXPECT_EQ(f.view.status, "");
  f.session.Solved(moved, kLost);
  EXPECT_EQ(f.view.status, "This position cannot be won. Undo 1 move to get back to one that can.");

  f.session.Undo();
  EXPECT_FALSE(f.view.solving) << "the position was answered before: no search";
  EXPECT_EQ(f.view.status, "This deal can be won.");
  f.Type("5h");
  f.session.Solved(f.Asked(), kWinnable);
  EXPECT_EQ(f.view.status, "This position can be won.");
}

TEST(GameSessionSolver, AnswersForPositionsGoneByAreIgnored) {
  Fixture f;
  f.Select(3);
  const long long dealt = f.Asked();
  f.Type("5h");
  f.session.Solved(dealt, kLost);
  EXPECT_EQ(f.view.status, "");
  f.session.Undo();
  f.session.Solved(dealt, kLost);
  EXPECT_EQ(f.view.status, "") << "Undo is a new turn of the same position";

  f.session.Solved(f.Asked(), kLost);
  f.Select(3);
  f.session.Solved(dealt, kLost);
  EXPECT_EQ(f.view.status, "") << "a new deal forgets the old deal's searches";
}

// A refusal and a chosen card keep the line until the next input; the
// verdict that came meanwhile shows then.
TEST(GameSessionSolver, RefusalsAndChoicesKeepTheLine) {
  Fixture f;
  f.Select(3);
  const long long dealt = f.Asked();
  f.Type("a");
  f.session.Solved(dealt, kWinnable);
  EXPECT_EQ(f.view.status, "There is no card there.");
  f.Type("7");
  EXPECT_EQ(f.view.status, "J\u2663 chosen: now choose where it goes (Esc drops it).");
  f.session.Escape();
  EXPECT_EQ(f.view.status, "This deal can be won.");
}

TEST(GameSessionSolver, HintShownPlayedAndFollowed) {
  Fixture f;
  f.Select(1);
  f.session.AskHint();
  EXPECT_FALSE(f.session.ShownHint()) << "waits for the solver";
  const int redraws = f.view.redraws;
  f.AnswerTruly();
  const auto hint = f.session.ShownHint();
  ASSERT_TRUE(hint) << "the hint shows when the answer comes";
  EXPECT_GT(f.view.redraws, redraws) << "and is marked on the board";
  EXPECT_EQ(f.view.status, game::HintText(f.session.Current()->Position(), *hint));
  EXPECT_EQ(f.view.status.rfind("Hint: ", 0), 0u) << f.view.status;

  // Enter plays it; the next hint follows the same solution at once.
  const std::string before = f.Position();
  f.session.PlayHint();
  EXPECT_NE(f.Position(), before);
  EXPECT_TRUE(f.session.CanUndo());
  EXPECT_FALSE(f.session.ShownHint());
  EXPECT_FALSE(f.view.solving) << "answered along the solution";
  EXPECT_EQ(f.view.status, "This position can be won.");
  f.session.AskHint();
  EXPECT_TRUE(f.session.ShownHint());

  // Enter with no hint shown does nothing.
  f.session.Escape();
  EXPECT_FALSE(f.session.ShownHint());
  EXPECT_EQ(f.view.status, "This position can be won.");
  const std::string kept = f.Position();
  f.session.PlayHint();
  EXPECT_EQ(f.Position(), kept);
}

// Every other input drops the hint, and the line goes back to the verdict
// (or to what the input itself says).
TEST(GameSessionSolver, OtherInputDropsTheHint) {
  struct Case {
    const char* name;
    void (*input)(Fixture&);
    const char* status;
  };
  const game::Geometry g = game::Geometry::For(640, 440);
  static const game::Geometry* table = &g;
  const Case cases[] = {
      {"Esc", [](Fixture& f) { f.session.Escape(); }, "This deal can be won."},
      {"a key", [](Fixture& f) { f.Type("a"); }, "There is no card there."},
      {"a menu command", [](Fixture& f) { f.session.DropHint(); }, "This deal can be won."},
      {"a click on an empty free cell",
       [](Fixture& f) {
         const game::Rect cell = table->TopSlot(0);
         f.session.ButtonDown({cell.left + 2, cell.top + 2}, *table);
       },
       "This deal can be won."},
      {"Undo with nothing to undo", [](Fixture& f) { f.session.Undo(); }, "This deal can be won."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Select(3);
    f.session.Solved(f.Asked(), kWinnable);
    f.session.AskHint();
    ASSERT_TRUE(f.session.ShownHint());
    const std::string position = f.Position();
    c.input(f);
    EXPECT_FALSE(f.session.ShownHint());
    EXPECT_EQ(f.view.status, c.status);
    f.session.PlayHint();
    EXPECT_EQ(f.Position(), position) << "Enter plays no dropped hint";
  }
}

// Four cards to the free cells leave deal 1 with no legal move: the status
// line says so whatever the solver answers, no box opens, and the deal is
// still in progress, so choosing the next one asks to resign it.
TEST(GameSessionSolver, NoMoveLeftIsSaidOnTheStatusLine) {
  const std::string noMove = "No legal move is left. Undo (F10) or restart the game.";
  Fixture f;
  f.Select(1);
  f.view.asked.clear();
  // Each position is answered as the solver would, before the next key.
  auto play = [&f](const std::string& keys) {
    for (char key : keys) {
      f.Type(std::string(1, key));
      if (f.view.solving) f.AnswerTruly();
    }
  };
  f.AnswerTruly();
  play("6a7b7c2d");
  EXPECT_EQ(f.view.status, noMove);
  const std::string stuck = f.Position();
  EXPECT_EQ(stuck.substr(0, stuck.find("\n:")),
            "Foundations: H-0 C-0 D-0 S-0\nFreecells: 3D 8C JH 9C");
  EXPECT_TRUE(f.view.asked.empty());
  EXPECT_EQ(f.view.gameOverPending, 0);

  f.session.Undo();
  if (f.view.solving) f.AnswerTruly();
  EXPECT_EQ(f.view.status, "This position can be won.");
  play("2d");
  EXPECT_EQ(f.view.status, noMove);
  EXPECT_EQ(f.Position(), stuck);

  f.view.resignAnswers.push_back(true);
  f.view.gameNumberAnswers.push_back(2);
  f.session.SelectGame();
  EXPECT_EQ(f.view.asked, (std::vector<std::string>{"resign", "game number"}));
  EXPECT_EQ(game::testing::ShownDeal(f.view), 2);
  f.AnswerTruly();
  EXPECT_EQ(f.view.status, "This deal can be won.");
}

// Half a second into the automatic search the line says it looks, unless a
// chosen card holds it; Ctrl+H meanwhile waits, and Enter keeps the request.
TEST(GameSessionSolver, SlowSearchAndHintAskedMeanwhile) {
  Fixture f;
  f.Select(1);
  const long long dealt = f.Asked();
  f.Type("7");
  f.session.SearchTakesLong(dealt);
  EXPECT_EQ(f.view.status, "8\u2663 chosen: now choose where it goes (Esc drops it).");
  f.session.Escape();
  EXPECT_EQ(f.view.status, "Looking for a way to win\u2026");
  f.session.AskHint();
  EXPECT_EQ(f.view.status, "Looking for a hint\u2026");
  const std::string before = f.Position();
  f.session.PlayHint();
  EXPECT_EQ(f.Position(), before);
  EXPECT_EQ(f.view.status, "Looking for a hint\u2026");
  f.AnswerTruly();
  ASSERT_TRUE(f.session.ShownHint()) << "the request stayed";
  f.session.PlayHint();
  EXPECT_NE(f.Position(), before);
}

// Ctrl+H where the automatic search could not tell runs the longer search
// through the window; Esc stops it there, a move replaces it.
TEST(GameSessionSolver, LongerSearchAskedStoppedAndReplaced) {
  Fixture f;
  f.Select(3);
  f.session.Solved(f.Asked(), game::testing::Answer(Verdict::Unknown));
  EXPECT_EQ(f.view.status,
            "The solver could not tell whether this deal can be won. Press Ctrl+H to search "
            "longer.");
  f.session.AskHint();
  ASSERT_TRUE(f.view.solving);
  EXPECT_EQ(f.view.solving->search, game::Search::Longer);
  EXPECT_EQ(f.view.status, "Searching longer\u2026 Esc stops it.");
  f.session.Escape();
  EXPECT_FALSE(f.view.solving) << "Esc stops it";
  EXPECT_EQ(f.view.status,
            "Search stopped: the solver could not tell whether this deal can be won. Press "
            "Ctrl+H to search longer.");

  f.session.AskHint();
  const long long longer = f.Asked();
  EXPECT_EQ(f.view.solving->search, game::Search::Longer);
  f.Type("5h");
  EXPECT_EQ(f.view.solving->search, game::Search::Automatic) << "a move replaces it";
  f.session.Solved(longer, kWinnable);
  EXPECT_EQ(f.view.status, "") << "its late answer is dropped";
  f.session.Solved(f.Asked(), kWinnable);
  EXPECT_EQ(f.view.status, "This position can be won.");
}

// When a move loses, the positions before it that were never answered are
// solved one after another, and the count of Undos shows once they are.
TEST(GameSessionSolver, UndoCountWaitsForThePositionsBefore) {
  Fixture f;
  f.Select(3);
  f.Type("5h");  // the deal's search is stopped by the move
  f.session.Solved(f.Asked(), kLost);
  EXPECT_EQ(f.view.status, "This position cannot be won.");
  ASSERT_TRUE(f.view.solving) << "the deal is solved now";
  EXPECT_EQ(f.view.solving->position.SolverText(), game::Board::Deal(3).SolverText());
  f.session.Solved(f.view.solving->id, kWinnable);
  EXPECT_FALSE(f.view.solving);
  EXPECT_EQ(f.view.status, "This position cannot be won. Undo 1 move to get back to one that can.");
}

TEST(GameSessionSolver, NoHintSaysWhy) {
  Fixture f;
  f.Select(11982);
  f.session.Solved(f.Asked(), kLost);
  EXPECT_EQ(f.view.status, "This deal cannot be won.");
  f.session.AskHint();
  EXPECT_FALSE(f.session.ShownHint());
  EXPECT_EQ(f.view.status, "No hint: this position cannot be won.");
  f.session.Escape();
  EXPECT_EQ(f.view.status, "This deal cannot be won.");
}

}  // namespace
