// Freecell Solver behind our game: verdicts, hints that our game accepts,
// caps and stopping, and the worker that takes the newest position.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/core/play.h"
#include "game/core/solver_status.h"
#include "game/solver/solver.h"
#include "game/solver/solver_worker.h"
#include "game_spots.h"

namespace game {
namespace {

using testing::Cell;
using testing::Col;

// Deal 1 after ten moves of a solution: winnable; and after moving JH TC
// from the seventh column into the empty fifth, which loses it.
constexpr char kBeforeLosingMove[] =
    "Foundations: H-0 C-0 D-A S-0\n"
    "Freecells: 8C 4H JS -\n"
    ": JD KD 2S 4C 3S 6D 6S\n"
    ": 2D KC KS 5C TD 8S 9C 8H\n"
    ": 9H 9S 9D TS 4S 8D 2H\n"
    ": JC 5S QD QH TH QS 6H\n"
    ":\n"
    ": 7H QC AS AC 2C 3D\n"
    ": 7C KH AH 4D JH TC\n"
    ": 5H 3H 3C 7S 7D 6C 5D\n";

Board Position(const char* text) {
  const auto board = Board::FromSolverText(text);
  EXPECT_TRUE(board.has_value()) << text;
  return board.value_or(Board::Deal(1));
}

Board AfterLosingMove() {
  Board board = Position(kBeforeLosingMove);
  EXPECT_TRUE(board.Move(Col(6), Col(4)));
  EXPECT_EQ(board.Column(4).size(), 2u);
  return board;
}

Board WonPosition() {
  Board board = Board::Deal(5);
  const auto [from, to] = board.ArrangeFinalMove();
  EXPECT_TRUE(board.Move(from, to));
  EXPECT_TRUE(board.IsWon());
  return board;
}

void ExpectAccepted(const Board& position, const Hint& hint) {
  EXPECT_EQ(position.Check(hint.from, hint.to, hint.cards), Refusal::Allowed)
      << HintText(position, hint) << "\n"
      << position.SolverText();
  EXPECT_EQ(position.CardsMoved(hint.from, hint.to, hint.cards), hint.cards);
}

struct VerdictCase {
  const char* name;
  Board (*position)();
  Verdict verdict;
  bool hint;
};

TEST(GameSolver, VerdictsOnPositions) {
  const VerdictCase cases[] = {
      {"deal 1", [] { return Board::Deal(1); }, Verdict::Winnable, true},
      {"deal 617", [] { return Board::Deal(617); }, Verdict::Winnable, true},
      {"deal 11982", [] { return Board::Deal(11982); }, Verdict::Unwinnable, false},
      {"before a losing move", [] { return Position(kBeforeLosingMove); }, Verdict::Winnable, true},
      {"after a losing move", AfterLosingMove, Verdict::Unwinnable, false},
      {"won", WonPosition, Verdict::Winnable, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Board position = c.position();
    const Analysis analysis = Analyse(position);
    EXPECT_EQ(analysis.verdict, c.verdict);
    EXPECT_FALSE(analysis.stopped);
    ASSERT_EQ(analysis.hint.has_value(), c.hint);
    if (analysis.hint) ExpectAccepted(position, *analysis.hint);
  }
}

// Hints alone win whole deals, as the game plays them: Ctrl+H, Enter, the
// game's moves home, and so on. Each hint is a move our game accepts as it
// stands, under its own run limit; after a hint the solution it came from
// goes on, so the solver is asked again only where that fails.
TEST(GameSolver, HintsAloneWinDeals) {
  for (int deal : {1, 2, 3, 164, 617, 1941, 24}) {
    SCOPED_TRACE("deal " + std::to_string(deal));
    Play play(deal);
    SolverStatus status;
    status.DealStarted(play.Position());
    int moves = 0;
    int searches = 0;
    while (!play.IsWon() && moves < 1000) {
      if (const auto request = status.StartSearch()) {
        status.Solved(request->id, Analyse(request->position));
        ++searches;
      }
      ASSERT_EQ(status.CurrentVerdict(), Verdict::Winnable) << play.Position().SolverText();
      status.HintAsked();
      const auto hint = status.TakeHint();
      ASSERT_TRUE(hint.has_value());
      ExpectAccepted(play.Position(), *hint);
      const MoveResult result = play.Move(hint->from, hint->to, hint->cards);
      ASSERT_TRUE(result.made) << result.why;
      EXPECT_EQ(result.cards, hint->cards);
      status.Moved(play.Position());
      ++moves;
    }
    EXPECT_TRUE(play.IsWon()) << "after " << moves << " hints";
    EXPECT_EQ(searches, 1) << "in " << moves << " hints";
  }
}

// Free cells and empty columns allow Freecell Solver a longer run than our
// game's (f + 1) x (e + 1): such a move becomes moves our game accepts.
enum class Split { Impossible, Whole, Steps };

struct RunCase {
  const char* position;
  int from, to, cards;
  Split split;
};

TEST(GameSolver, LongRunsSplitIntoMovesOurGameAccepts) {
  const RunCase cases[] = {
      // One free cell and two empty columns: onto a card our limit is
      // 2 x 3 = 6, the solver's 2 x 2^2 = 8; the run 9D..2C is 8 cards.
      {"Foundations: H-0 C-0 D-0 S-0\nFreecells: KH KC KD -\n"
       ": 9D 8S 7D 6S 5D 4S 3D 2C\n: TC\n:\n:\n: KS\n: QS\n: QC\n: QD\n",
       0, 1, 8, Split::Steps},
      // Into one of three empty columns with no free cell: our limit is
      // 1 x 3 = 3, the solver's 4.
      {"Foundations: H-0 C-0 D-0 S-0\nFreecells: KH KC KD KS\n"
       ": QS 5D 4S 3D 2C\n: TC\n:\n:\n:\n: QH\n: QC\n: QD\n",
       0, 2, 4, Split::Steps},
      // Beyond both limits: one free cell, no empty column, five cards.
      {"Foundations: H-0 C-0 D-0 S-0\nFreecells: KH KC KD -\n"
       ": 9D 8S 7D 6S 5D\n: TC\n: KS\n: QS\n: JS\n: QH\n: QC\n: QD\n",
       0, 1, 5, Split::Impossible},
      // Within our limit: the move itself.
      {"Foundations: H-0 C-0 D-0 S-0\nFreecells: KH KC - -\n"
       ": 9D 8S 7D\n: TC\n: KS\n: QS\n: JS\n: QH\n: QC\n: QD\n",
       0, 1, 3, Split::Whole},
      // No free cell, no empty column: two cards cannot move as one.
      {"Foundations: H-0 C-0 D-0 S-0\nFreecells: KH KC KD KS\n"
       ": 9D 8S\n: TC\n: QS\n: JS\n: 5S\n: QH\n: QC\n: QD\n",
       0, 1, 2, Split::Impossible},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    Board board = Position(c.position);
    const Board before = board;
    const auto steps = RunMoveSteps(board, c.from, c.to, c.cards);
    switch (c.split) {
      case Split::Impossible: EXPECT_TRUE(steps.empty()); continue;
      case Split::Whole:
        EXPECT_EQ(steps, (std::vector<Hint>{{Col(c.from), Col(c.to), c.cards}}));
        break;
      case Split::Steps:
        EXPECT_LT(board.CardsMoved(Col(c.from), Col(c.to), c.cards), c.cards);
        EXPECT_GT(steps.size(), 1u);
        break;
    }
    for (const Hint& step : steps) {
      ExpectAccepted(board, step);
      ASSERT_TRUE(board.Move(step.from, step.to, step.cards));
    }
    // The run moved, and nothing else did.
    const auto& source = before.Column(c.from);
    const std::vector<Card> run(source.end() - c.cards, source.end());
    std::vector<Card> target = before.Column(c.to);
    target.insert(target.end(), run.begin(), run.end());
    EXPECT_EQ(board.Column(c.to), target);
    EXPECT_EQ(board.Column(c.from), std::vector<Card>(source.begin(), source.end() - c.cards));
    for (int i = 0; i < kColumns; ++i) {
      if (i != c.from && i != c.to) {
        EXPECT_EQ(board.Column(i), before.Column(i)) << i;
      }
    }
    for (int i = 0; i < kFreeCells; ++i) EXPECT_EQ(board.FreeCell(i), before.FreeCell(i)) << i;
  }
}

TEST(GameSolver, HintTexts) {
  const Board board = Position(
      "Foundations: H-0 C-0 D-0 S-0\nFreecells: KH KC KD -\n"
      ": 9D 8S\n: TC\n: AH\n:\n: KS\n: QS\n: QC\n: QD\n");
  const struct {
    Hint hint;
    const char* text;
  } cases[] = {
      {{Col(0), Col(1), 2}, "Hint: move the 2 cards from 9\u2666 onto 10\u2663."},
      {{Col(0), Cell(3), 1}, "Hint: move 8\u2660 to a free cell."},
      {{Col(0), Col(3), 1}, "Hint: move 8\u2660 to an empty column."},
      {{Col(2), testing::Found(2), 1}, "Hint: move A\u2665 home."},
      {{Cell(0), Col(3), 1}, "Hint: move K\u2665 to an empty column."},
  };
  for (const auto& c : cases) {
    ExpectAccepted(board, c.hint);
    EXPECT_EQ(HintText(board, c.hint), c.text);
  }
}

TEST(GameSolver, CapsEndTheSearchWithoutAVerdict) {
  SolverLimits limits;
  limits.iterations = 2'000;
  limits.step = 500;
  const Analysis analysis = Analyse(Board::Deal(11982), {}, limits);
  EXPECT_EQ(analysis.verdict, Verdict::Unknown);
  EXPECT_FALSE(analysis.stopped);
  EXPECT_FALSE(analysis.hint.has_value());
  EXPECT_LE(analysis.iterations, 2 * limits.iterations);
}

TEST(GameSolver, StopRequestEndsTheSearch) {
  std::stop_source stop;
  stop.request_stop();
  SolverLimits limits;
  limits.step = 1'000;
  const Analysis analysis = Analyse(Board::Deal(11982), stop.get_token(), limits);
  EXPECT_TRUE(analysis.stopped);
  EXPECT_EQ(analysis.verdict, Verdict::Unknown);
  EXPECT_LE(analysis.iterations, 2 * limits.step);
}

// The stop comes from another thread while the search certainly runs (it
// has reported steps, and deal 739671 takes far more than a few): the
// search ends within one step of it, not at its caps.
TEST(GameSolver, StopFromAnotherThreadEndsARunningSearchWithinOneStep) {
  SolverLimits limits;
  limits.step = 2'000;
  limits.lookingGlassFirst = 0;  // both searches in every step
  // One step: the looking-glass scans' half of it, and the single-card search's whole.
  const long long oneStep = limits.step + limits.step / 2;
  std::stop_source stop;
  std::mutex mutex;
  std::condition_variable changed;
  int steps = 0;
  long long reported = 0;
  Analysis analysis;
  std::thread search([&] {
    analysis = Analyse(Board::Deal(739671), stop.get_token(), limits, [&](long long iterations) {
      {
        std::lock_guard lock(mutex);
        ++steps;
        reported = iterations;
      }
      changed.notify_all();
    });
    ReleaseThreadSolvers();
  });
  long long atStop = 0;
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return steps >= 3; }))
        << "the search reports its steps";
    stop.request_stop();
    // What it had done by the stop is at most what it reports now.
    atStop = reported;
  }
  search.join();
  EXPECT_TRUE(analysis.stopped);
  EXPECT_EQ(analysis.verdict, Verdict::Unknown);
  EXPECT_GE(atStop, 3 * oneStep / 2) << "it had run a few steps";
  EXPECT_LE(analysis.iterations, atStop + oneStep);
}

// Deals the automatic search leaves open, and what the longer search makes
// of them: most are won by its first, nearer looking-glass search (51705,
// within its 100,000 stored positions, where the single-card search would
// store over a million), some only by the complete single-card search
// (739671), and some proven lost (517776).
TEST(GameSolver, LongerSearchSettlesDealsTheAutomaticOneLeavesOpen) {
  const struct {
    int deal;
    Verdict verdict;
    long long maxStoredStates;
  } cases[] = {
      {51705, Verdict::Winnable, 100'000},
      {739671, Verdict::Winnable, 1'300'000},
      {517776, Verdict::Unwinnable, 1'300'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deal);
    const Board deal = Board::Deal(c.deal);
    ASSERT_EQ(AnalyseFor(Search::Automatic, deal).verdict, Verdict::Unknown);
    const Analysis longer = AnalyseFor(Search::Longer, deal);
    EXPECT_EQ(longer.verdict, c.verdict);
    EXPECT_FALSE(longer.stopped);
    EXPECT_EQ(longer.hint.has_value(), c.verdict == Verdict::Winnable);
    EXPECT_LE(longer.storedStates, c.maxStoredStates);
  }
  ReleaseThreadSolvers();
}

// A search stopped by its stored-positions cap knows nothing: a position
// that a complete search proves lost is Unknown, never Unwinnable, under a
// cap a quarter of what that proof stores.
TEST(GameSolver, StoredPositionsCapLeavesTheVerdictUnknown) {
  const struct {
    const char* name;
    Board (*position)();
    bool lookingGlass;
  } cases[] = {
      {"deal 11982, single-card search", [] { return Board::Deal(11982); }, false},
      {"after a losing move, single-card search", AfterLosingMove, false},
      {"after a losing move, both searches", AfterLosingMove, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolverLimits limits;
    limits.lookingGlass = c.lookingGlass;
    const Analysis full = Analyse(c.position(), {}, limits);
    ASSERT_EQ(full.verdict, Verdict::Unwinnable);
    // Only the stored-positions cap can end it.
    limits.storedStates = std::max(full.iterations / 4, 1LL);
    limits.iterations = 100'000'000;
    const Analysis capped = Analyse(c.position(), {}, limits);
    EXPECT_EQ(capped.verdict, Verdict::Unknown);
    EXPECT_FALSE(capped.stopped);
  }
}

class Answers {
 public:
  void Add(long long request, const Analysis& analysis) {
    {
      std::lock_guard lock(mutex_);
      answers_.emplace_back(request, analysis);
    }
    changed_.notify_all();
  }
  // Waits up to a deadline for an answer to `request`.
  std::optional<Analysis> WaitFor(long long request) {
    std::unique_lock lock(mutex_);
    std::optional<Analysis> found;
    changed_.wait_for(lock, std::chrono::seconds(120), [&] {
      for (const auto& [r, a] : answers_) {
        if (r == request) found = a;
      }
      return found.has_value();
    });
    return found;
  }
  std::vector<long long> Requests() {
    std::lock_guard lock(mutex_);
    std::vector<long long> requests;
    for (const auto& answer : answers_) requests.push_back(answer.first);
    return requests;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<long long, Analysis>> answers_;
};

TEST(GameSolverWorker, NewestPositionWins) {
  Answers answers;
  {
    SolverWorker worker([&](long long request, const Analysis& a) { answers.Add(request, a); });
    worker.Solve(1, Board::Deal(11982));
    worker.Solve(2, Board::Deal(1));
    const auto second = answers.WaitFor(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->verdict, Verdict::Winnable);
    worker.Solve(3, Board::Deal(11982));
    const auto third = answers.WaitFor(3);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->verdict, Verdict::Unwinnable);
  }
  // Deal 11982 takes far longer than deal 1: the first search was stopped.
  EXPECT_EQ(answers.Requests(), (std::vector<long long>{2, 3}));
}

TEST(GameSolverWorker, CancelAndDestructionReportNothing) {
  Answers answers;
  {
    SolverWorker worker([&](long long request, const Analysis& a) { answers.Add(request, a); });
    worker.Solve(1, Board::Deal(11982));
    worker.Cancel();
    worker.Solve(2, Board::Deal(11982));
  }  // destroyed mid-search: it stops and joins
  EXPECT_TRUE(answers.Requests().empty());
}

TEST(GameSolverWorker, StartHookRunsOnTheWorkersThreadBeforeAnySearch) {
  Answers answers;
  std::thread::id hookThread;
  std::atomic<bool> hookRan = false;
  std::thread::id answerThread;
  {
    SolverWorker worker(
        [&](long long request, const Analysis& a) {
          // The hook has run by the time the first answer is given.
          EXPECT_TRUE(hookRan.load());
          answerThread = std::this_thread::get_id();
          answers.Add(request, a);
        },
        [&] {
          hookThread = std::this_thread::get_id();
          hookRan = true;
        });
    worker.Solve(1, Board::Deal(1));
    ASSERT_TRUE(answers.WaitFor(1).has_value());
  }
  EXPECT_TRUE(hookRan.load());
  EXPECT_EQ(hookThread, answerThread);
  EXPECT_NE(hookThread, std::this_thread::get_id());
}

}  // namespace
}  // namespace game
