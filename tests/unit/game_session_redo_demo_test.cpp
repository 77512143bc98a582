// Redo and the demo in our FreeCell's session, against a fake window: Redo
// after Undo move by move with the moves home, what clears it, what the
// solver knew coming back with it; the demo playing the solution to a win
// that is not counted, stopped by any input, and refusing where the solver
// has no verdict or the position cannot be won.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/geometry.h"
#include "game/core/session.h"
#include "game/core/statistics.h"
#include "game/solver/solver.h"
#include "game_session_fake.h"
#include "game_solver_answers.h"
#include "game_spots.h"

namespace {

using game::MoveStep;
using game::Verdict;
using game::testing::Answer;
using game::testing::Cell;
using game::testing::Col;
using game::testing::kLost;
using game::testing::kWinnable;

constexpr char kDemoRunning[] = "Demo: any key or click stops it.";

struct Fixture : game::testing::SessionFixture {
  game::Totals Stored() { return game::ReadTotals(store.Reader()); }
  // Answers the search asked for now, when one is, as the solver would.
  void AnswerTruly() {
    if (!view.solving) return;
    session.Solved(view.solving->id, game::Analyse(view.solving->position));
  }
  // The demo's ticks until it stops (a search it waits for answered truly);
  // the number of ticks, at most `limit`.
  int RunDemo(int limit = 400) {
    int ticks = 0;
    for (; session.DemoRunning() && ticks < limit; ++ticks) {
      AnswerTruly();
      session.DemoTick();
    }
    return ticks;
  }
};

// Deal 1: 3D to the first free cell, then 2C to the second, which sends AC,
// 2C and AS home by themselves.
TEST(GameSessionRedo, RedoAfterUndoMoveByMoveWithTheMovesHome) {
  Fixture f;
  f.Select(1);
  const std::string dealt = f.Position();
  EXPECT_FALSE(f.session.CanRedo());
  f.Type("6a");
  const std::string first = f.Position();
  f.Type("6b");
  const std::string second = f.Position();
  EXPECT_EQ(second.substr(0, second.find('\n')), "Foundations: H-0 C-2 D-0 S-A");
  EXPECT_FALSE(f.session.CanRedo());

  f.session.Undo();
  f.session.Undo();
  EXPECT_EQ(f.Position(), dealt);
  EXPECT_TRUE(f.session.CanRedo());
  const int redraws = f.view.redraws;
  f.session.Redo();
  EXPECT_EQ(f.Position(), first);
  EXPECT_GT(f.view.redraws, redraws);
  const std::vector<MoveStep> secondSteps = f.view.shownSteps.at(1);
  f.session.Redo();
  EXPECT_EQ(f.Position(), second) << "one Redo brings the moves home back with the move";
  ASSERT_EQ(f.view.shownSteps.size(), 4u) << "each move made again glides as it did";
  EXPECT_EQ(f.view.shownSteps.back(), secondSteps);
  EXPECT_FALSE(f.session.CanRedo());
  EXPECT_TRUE(f.session.CanUndo());

  const int beeps = f.view.beeps;
  f.session.Redo();
  EXPECT_EQ(f.view.beeps, beeps + 1) << "nothing to redo";
  EXPECT_EQ(f.Position(), second);
}

// A new move, a new deal and Restart each leave nothing to redo; a refused
// move, a chosen card and a dropped one do not.
TEST(GameSessionRedo, ANewMoveOrDealClearsIt) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> input;
    bool redoable;
  };
  const Case cases[] = {
      {"a move", [](Fixture& f) { f.Type("1a"); }, false},
      {"a refused move", [](Fixture& f) { f.Type("12"); }, true},
      {"a card chosen and dropped",
       [](Fixture& f) {
         f.Type("1");
         f.session.Escape();
       },
       true},
      {"Restart",
       [](Fixture& f) {
         f.view.resignAnswers.push_back(true);
         f.session.Restart();
       },
       false},
      {"another deal", [](Fixture& f) { f.Select(2); }, false},
      {"the same deal again", [](Fixture& f) { f.Select(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Select(1);
    f.Type("6a");
    f.session.Undo();
    ASSERT_TRUE(f.session.CanRedo());
    c.input(f);
    EXPECT_EQ(f.session.CanRedo(), c.redoable);
  }
}

// Redo brings back what the solver knew of the position: no new search,
// and the count of Undos as before.
TEST(GameSessionRedo, WhatTheSolverKnewComesBack) {
  Fixture f;
  f.Select(3);
  ASSERT_TRUE(f.view.solving);
  f.session.Solved(f.view.solving->id, kWinnable);
  f.Type("5h");
  ASSERT_TRUE(f.view.solving);
  f.session.Solved(f.view.solving->id, kLost);
  const std::string lost = "This position cannot be won. Undo 1 move to get back to one that can.";
  EXPECT_EQ(f.view.status, lost);
  f.session.Undo();
  EXPECT_EQ(f.view.status, "This deal can be won.");
  f.session.Redo();
  EXPECT_FALSE(f.view.solving) << "answered before";
  EXPECT_EQ(f.view.status, lost);
}

TEST(GameSessionRedo, DropsTheHintAndTheChosenCard) {
  Fixture f;
  f.Select(1);
  f.AnswerTruly();
  f.Type("6a");
  f.AnswerTruly();
  f.session.Undo();
  f.session.AskHint();
  ASSERT_TRUE(f.session.ShownHint());
  f.session.Redo();
  EXPECT_FALSE(f.session.ShownHint());
  f.session.Undo();
  f.Type("1");
  ASSERT_TRUE(f.session.Selected());
  f.session.Redo();
  EXPECT_FALSE(f.session.Selected());
  EXPECT_EQ(f.view.status, "This position can be won.");
}

// Deal 1 played by the demo alone to its end, after a deal won by the
// player: the demo's win counts neither as won nor as lost, and the streak
// of wins goes on.
TEST(GameSessionDemo, PlaysTheSolutionToAWinThatIsNotCounted) {
  Fixture f;
  f.Select(5);
  f.session.WinDealNow();
  ASSERT_EQ(f.Stored().won, 1);
  ASSERT_EQ(f.Stored().current, 1);

  f.Select(1);
  f.AnswerTruly();
  const std::string dealt = f.Position();
  EXPECT_TRUE(f.session.CanDemo());
  f.session.Demo();
  EXPECT_TRUE(f.session.DemoRunning());
  EXPECT_TRUE(f.view.demoTicking);
  EXPECT_NE(f.Position(), dealt) << "the first move at once";
  EXPECT_EQ(f.view.status, kDemoRunning);
  f.session.DemoTick();
  EXPECT_EQ(f.view.status, kDemoRunning);

  const int ticks = f.RunDemo();
  EXPECT_LT(ticks, 400);
  EXPECT_FALSE(f.session.DemoRunning());
  EXPECT_FALSE(f.view.demoTicking);
  ASSERT_TRUE(f.session.Current()->IsWon());
  EXPECT_EQ(f.view.gameOverPending, 2) << "Game Over, as after any win";
  EXPECT_EQ(f.view.status, "The demo won this deal: it is not counted in the statistics.");
  EXPECT_EQ(f.Stored().won, 1);
  EXPECT_EQ(f.Stored().lost, 0);
  EXPECT_EQ(f.Stored().current, 1);
  EXPECT_EQ(f.view.beeps, 0) << "every move of the demo was accepted";

  // A deal the player wins afterwards counts again.
  f.Select(2);
  f.session.WinDealNow();
  EXPECT_EQ(f.Stored().won, 2);
  EXPECT_EQ(f.Stored().current, 2);
}

// The demo stopped, the deal is the player's again: finished by hand it is
// still not counted as won; resigned, it counts as lost.
TEST(GameSessionDemo, ADealTheDemoPlayedCountsOnlyWhenResigned) {
  {
    Fixture f;
    f.Select(1);
    f.AnswerTruly();
    f.session.Demo();
    f.session.StopDemo();
    f.session.WinDealNow();
    EXPECT_TRUE(f.session.Current()->IsWon());
    EXPECT_EQ(f.Stored().won, 0);
    EXPECT_EQ(f.Stored().lost, 0);
  }
  {
    Fixture f;
    f.Select(1);
    f.AnswerTruly();
    f.session.Demo();
    f.session.StopDemo();
    f.Select(2);  // resigns deal 1
    EXPECT_EQ(f.Stored().lost, 1);
    f.session.WinDealNow();
    EXPECT_EQ(f.Stored().won, 1) << "a new deal is the player's";
  }
}

// Any key, click or command stops the demo; no tick plays after it, and
// the input then does what it always does.
TEST(GameSessionDemo, StoppedByAnyInput) {
  const game::Geometry g = game::Geometry::For(640, 440);
  const game::Rect column = g.ColumnCard(0, 0, 1);
  const game::Point onColumn{column.left + 2, column.top + 2};
  struct Case {
    const char* name;
    std::function<void(Fixture&)> input;
    std::function<void(Fixture&)> then;
  };
  const Case cases[] = {
      {"a key the game has no use for", [](Fixture& f) { f.session.StopDemo(); },
       [](Fixture& f) { EXPECT_EQ(f.view.status, "This position can be won."); }},
      {"a column's key", [](Fixture& f) { f.Type("1"); },
       [](Fixture& f) { EXPECT_EQ(f.session.Selected(), Col(0)) << "the key chose the column"; }},
      {"Esc", [](Fixture& f) { f.session.Escape(); },
       [](Fixture& f) { EXPECT_EQ(f.view.status, "This position can be won."); }},
      {"Enter", [](Fixture& f) { f.session.PlayHint(); }, {}},
      {"a click",
       [&](Fixture& f) {
         f.session.ButtonDown(onColumn, g);
         f.session.ButtonUp(onColumn, g);
       },
       [](Fixture& f) { EXPECT_EQ(f.session.Selected(), Col(0)); }},
      {"a double-click", [&](Fixture& f) { f.session.DoubleClick(onColumn, g); }, {}},
      {"Ctrl+H", [](Fixture& f) { f.session.AskHint(); },
       [](Fixture& f) { EXPECT_TRUE(f.session.ShownHint()); }},
      {"a menu command", [](Fixture& f) { f.session.DropHint(); }, {}},
      {"Undo", [](Fixture& f) { f.session.Undo(); },
       [](Fixture& f) { EXPECT_TRUE(f.session.CanRedo()); }},
      {"New Game answered No",
       [](Fixture& f) {
         f.view.resignAnswers.push_back(false);
         f.session.NewGame();
       },
       [](Fixture& f) { EXPECT_EQ(f.view.asked.back(), "resign"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Select(1);
    f.AnswerTruly();
    f.session.Demo();
    f.session.DemoTick();
    ASSERT_TRUE(f.session.DemoRunning());
    c.input(f);
    EXPECT_FALSE(f.session.DemoRunning());
    EXPECT_FALSE(f.view.demoTicking);
    EXPECT_NE(f.view.status, kDemoRunning);
    if (c.then) c.then(f);
    const std::string stopped = f.Position();
    f.session.DemoTick();
    EXPECT_EQ(f.Position(), stopped) << "a late tick plays nothing";
  }
}

// Without a verdict that the position can be won, the line says why and
// nothing plays.
TEST(GameSessionDemo, RefusedWithoutAVerdictOrOnALostPosition) {
  struct Case {
    const char* name;
    int deal;
    std::function<void(Fixture&)> answer;
    const char* status;
  };
  const Case cases[] = {
      {"no answer yet", 1, [](Fixture&) {},
       "No demo: the solver has no verdict on this position yet."},
      {"cannot be won", 11982, [](Fixture& f) { f.session.Solved(f.view.solving->id, kLost); },
       "No demo: this position cannot be won."},
      {"could not tell", 3,
       [](Fixture& f) { f.session.Solved(f.view.solving->id, Answer(Verdict::Unknown)); },
       "No demo: the solver could not tell whether this position can be won."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Select(c.deal);
    ASSERT_TRUE(f.view.solving);
    c.answer(f);
    const std::string before = f.Position();
    f.session.Demo();
    EXPECT_EQ(f.view.status, c.status);
    EXPECT_FALSE(f.session.DemoRunning());
    EXPECT_FALSE(f.view.demoTicking);
    f.session.DemoTick();
    EXPECT_EQ(f.Position(), before);
    EXPECT_FALSE(f.session.CanUndo()) << "nothing played";
    f.Type("1");
    EXPECT_NE(f.view.status, c.status) << "held as a refusal is, until the next input";
  }
}

// Where the solution breaks off, the demo waits for the solver's answer to
// the new position, and stops when it says that one cannot be won.
TEST(GameSessionDemo, WaitsForTheSolverWhereTheSolutionBreaksOff) {
  Fixture f;
  f.Select(3);
  // A made-up answer: a hint (the first column's card to a free cell) and
  // no plan after it.
  f.session.Solved(f.view.solving->id, kWinnable);
  const std::string dealt = f.Position();
  f.session.Demo();
  ASSERT_NE(f.Position(), dealt);
  ASSERT_TRUE(f.view.solving) << "the new position is searched";
  const std::string waiting = f.Position();
  f.session.DemoTick();
  f.session.DemoTick();
  EXPECT_TRUE(f.session.DemoRunning());
  EXPECT_EQ(f.Position(), waiting);
  EXPECT_EQ(f.view.status, kDemoRunning);
  f.session.Solved(f.view.solving->id, kLost);
  EXPECT_EQ(f.view.status, kDemoRunning);
  f.session.DemoTick();
  EXPECT_FALSE(f.session.DemoRunning());
  EXPECT_FALSE(f.view.demoTicking);
  EXPECT_EQ(f.view.status, "No demo: this position cannot be won.");
  EXPECT_EQ(f.Position(), waiting);
}

}  // namespace
