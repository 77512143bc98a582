// Moves that glide, on a clock the tests move: which cards travel, in which
// order and when, where each is drawn meanwhile, what the board hides until
// they land; the session's position changing at once whatever the picture
// does; Quick play; and the card the right button shows whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/geometry.h"
#include "game/core/motion.h"
#include "game/core/play.h"
#include "game_session_fake.h"
#include "game_spots.h"

namespace {

using game::Area;
using game::Board;
using game::Card;
using game::Geometry;
using game::kTravelMs;
using game::Motion;
using game::Place;
using game::Rect;
using game::Spot;
using game::Sprite;
using game::Suit;
using game::testing::Cell;
using game::testing::Col;

using Fixture = game::testing::SessionFixture;

const Geometry kTable = Geometry::For(640, 440);

Card C(int rank, Suit suit) { return {rank, suit}; }

// Deal 1's sixth column is 7H QC AS AC 2C 3D.
TEST(GameMotion, OneCardTravelsForItsTimeThenLands) {
  game::Play play(1);
  const Board before = play.Position();
  const auto result = play.Move(Col(5), Cell(0));
  ASSERT_TRUE(result.made);
  Motion motion;
  motion.Start(before, result.steps, 1000);
  ASSERT_EQ(motion.Flights().size(), 1u);
  const game::Flight& f = motion.Flights()[0];
  EXPECT_EQ(f.card, C(3, Suit::Diamonds));
  EXPECT_EQ(f.from, (Place{Col(5), 5, 6}));
  EXPECT_EQ(f.to, (Place{Cell(0), 0, 1}));
  EXPECT_EQ(f.start, 1000);
  EXPECT_EQ(f.end, 1000 + kTravelMs);

  const Rect from = kTable.ColumnCard(5, 5, 6);
  const Rect to = kTable.TopSlot(0);
  EXPECT_EQ(motion.Frame(kTable, 1000), (std::vector<Sprite>{{f.card, from}}));
  const auto halfway = motion.Frame(kTable, 1000 + kTravelMs / 2);
  ASSERT_EQ(halfway.size(), 1u);
  // Eased: past the middle of the way at half the time, and on the way.
  EXPECT_LT(halfway[0].rect.left, (from.left + to.left) / 2);
  EXPECT_GT(halfway[0].rect.left, to.left);
  EXPECT_LT(halfway[0].rect.top, (from.top + to.top) / 2);
  EXPECT_EQ(halfway[0].rect.right - halfway[0].rect.left, kTable.cardWidth);
  EXPECT_EQ(motion.Hidden(Cell(0), 1000 + kTravelMs - 1), 1) << "the cell shows empty meanwhile";
  EXPECT_EQ(motion.Hidden(Col(5), 1000), 0);
  EXPECT_TRUE(motion.Active(1000 + kTravelMs - 1));

  EXPECT_FALSE(motion.Active(1000 + kTravelMs));
  EXPECT_TRUE(motion.Frame(kTable, 1000 + kTravelMs).empty());
  EXPECT_EQ(motion.Hidden(Cell(0), 1000 + kTravelMs), 0);
}

// 2C to the second cell sends AC, 2C and AS home by themselves: the
// player's card first, then each move home after the one before.
TEST(GameMotion, MovesHomeFollowOneAfterAnother) {
  game::Play play(1);
  play.Move(Col(5), Cell(0));
  const Board before = play.Position();
  const auto result = play.Move(Col(5), Cell(1));
  ASSERT_EQ(result.automatic, 3);
  Motion motion;
  motion.Start(before, result.steps, 0);
  const Spot clubs = result.steps[1].to;
  const Spot spades = result.steps[3].to;
  ASSERT_EQ(clubs.area, Area::Foundation);
  struct Expected {
    Card card;
    Place from, to;
    long long start;
  };
  const Expected expected[] = {
      {C(2, Suit::Clubs), {Col(5), 4, 5}, {Cell(1), 0, 1}, 0},
      {C(1, Suit::Clubs), {Col(5), 3, 4}, {clubs, 0, 1}, kTravelMs},
      {C(2, Suit::Clubs), {Cell(1), 0, 1}, {clubs, 0, 1}, 2 * kTravelMs},
      {C(1, Suit::Spades), {Col(5), 2, 3}, {spades, 0, 1}, 3 * kTravelMs},
  };
  ASSERT_EQ(motion.Flights().size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(k);
    const game::Flight& f = motion.Flights()[k];
    EXPECT_EQ(f.card, expected[k].card);
    EXPECT_EQ(f.from, expected[k].from);
    EXPECT_EQ(f.to, expected[k].to);
    EXPECT_EQ(f.start, expected[k].start);
    EXPECT_EQ(f.end, expected[k].start + kTravelMs);
  }

  // While AC travels: AS still rests in its column, 2C in its cell, and the
  // clubs' foundation shows neither of its two cards yet.
  const long long t = kTravelMs + kTravelMs / 2;
  const auto frame = motion.Frame(kTable, t);
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(frame[0], (Sprite{C(2, Suit::Clubs), kTable.TopSlot(1)}));
  EXPECT_EQ(frame[1], (Sprite{C(1, Suit::Spades), kTable.ColumnCard(5, 2, 3)}));
  EXPECT_EQ(frame[2].card, C(1, Suit::Clubs)) << "the card on its way is drawn last";
  EXPECT_EQ(motion.Hidden(clubs, t), 2);
  EXPECT_EQ(motion.Hidden(spades, t), 1);
  EXPECT_EQ(motion.Hidden(Cell(1), t), 0) << "2C's place in the end is home";
  EXPECT_EQ(motion.Hidden(clubs, 2 * kTravelMs), 1) << "AC has landed";
  EXPECT_TRUE(motion.Active(4 * kTravelMs - 1));
  EXPECT_FALSE(motion.Active(4 * kTravelMs));
}

// A run travels together; its places come from the table's size when drawn,
// so a window resized on the way draws it on the new table.
TEST(GameMotion, RunTravelsTogetherOnTheTableAsItIsNow) {
  const Board before = *Board::FromSolverText(
      "Foundations: H-0 C-0 D-0 S-0\nFreecells: - - - -\n: 9S 8H 7C\n: TD\n: KH\n: KD\n: KS\n"
      ": KC\n: QH\n: QD\n");
  game::Play play(1, before);
  const auto result = play.Move(Col(0), Col(1));
  ASSERT_EQ(result.cards, 3);
  Motion motion;
  motion.Start(before, result.steps, 0);
  ASSERT_EQ(motion.Flights().size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(motion.Flights()[k].from, (Place{Col(0), k, 3}));
    EXPECT_EQ(motion.Flights()[k].to, (Place{Col(1), k + 1, 4}));
    EXPECT_EQ(motion.Flights()[k].start, 0);
  }
  EXPECT_EQ(motion.Hidden(Col(1), 0), 3);
  const Geometry wide = Geometry::For(1280, 900);
  const auto frame = motion.Frame(wide, 0);
  ASSERT_EQ(frame.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(frame[k].rect, wide.ColumnCard(0, k, 3));
  const auto later = motion.Frame(wide, kTravelMs - 1);
  EXPECT_NEAR(later[2].rect.top, wide.ColumnCard(1, 3, 4).top, 2);
}

TEST(GameMotion, BetweenEndsAtBothPlaces) {
  const Rect a{0, 0, 10, 14}, b{100, 200, 110, 214};
  EXPECT_EQ(game::Between(a, b, 0), a);
  EXPECT_EQ(game::Between(a, b, 1), b);
  EXPECT_EQ(game::Between(a, b, 2), b);
  EXPECT_EQ(game::Between(a, b, 0.5).left, 75);
}

// A new move lands the cards of the one before at once.
TEST(GameMotion, NextStartReplacesAndStopLandsAll) {
  game::Play play(1);
  Board before = play.Position();
  auto result = play.Move(Col(5), Cell(0));
  Motion motion;
  motion.Start(before, result.steps, 0);
  before = play.Position();
  result = play.Move(Col(4), Cell(1));
  motion.Start(before, result.steps, 10);
  ASSERT_EQ(motion.Flights().size(), 1u);
  EXPECT_EQ(motion.Hidden(Cell(0), 10), 0);
  motion.Stop();
  EXPECT_FALSE(motion.Active(10));
  EXPECT_TRUE(motion.Frame(kTable, 10).empty());
}

// --- the session: the position at once, the picture after it ---

TEST(GameSessionMotion, AMovesResultIsThereAtOnce) {
  Fixture f;
  f.Select(1);
  f.Type("6a6b");
  EXPECT_EQ(f.session.Current()->Position().FoundationRank(Suit::Clubs), 2);
  EXPECT_TRUE(f.view.motion.Active(f.view.now)) << "while the picture still follows";
  ASSERT_EQ(f.view.shownSteps.size(), 2u);
  EXPECT_EQ(f.view.shownSteps[1].size(), 4u) << "the move and three moves home";
  // Keys typed meanwhile act on the new position: 3D from the cell onto
  // nothing that takes it is refused for that position's reason.
  f.Type("a8");
  EXPECT_EQ(f.view.status, "3\u2666 does not go on 10\u2663.");
  // The verdict and the undo history do not wait for the cards either.
  EXPECT_TRUE(f.session.CanUndo());
  f.view.now += 4 * kTravelMs;
  EXPECT_FALSE(f.view.motion.Active(f.view.now));
  EXPECT_EQ(f.session.Current()->Position().FoundationRank(Suit::Clubs), 2);
}

TEST(GameSessionMotion, NewDealUndoRestartAndAPressLandEveryCard) {
  struct Case {
    const char* name;
    void (*act)(Fixture&);
  };
  const Case cases[] = {
      {"Undo", [](Fixture& f) { f.session.Undo(); }},
      {"Restart",
       [](Fixture& f) {
         f.view.resignAnswers.push_back(true);
         f.session.Restart();
       }},
      {"New Game",
       [](Fixture& f) {
         f.view.resignAnswers.push_back(true);
         f.session.NewGame();
       }},
      {"Select Game", [](Fixture& f) { f.Select(2); }},
      {"a card pressed",
       [](Fixture& f) {
         const auto& column = f.session.Current()->Position().Column(0);
         const Rect r = kTable.ColumnCard(0, column.size() - 1, column.size());
         f.session.ButtonDown({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, kTable);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Select(1);
    f.Type("6a6b");
    ASSERT_TRUE(f.view.motion.Active(f.view.now));
    c.act(f);
    EXPECT_FALSE(f.view.motion.Active(f.view.now));
  }
}

TEST(GameSessionMotion, QuickPlayMovesWithoutFlights) {
  Fixture f;
  f.view.optionsAnswer = game::Options{true, false, true};
  f.session.ShowOptions();
  EXPECT_EQ(f.store.Read("QuickPlay"), 1u);
  f.Select(1);
  f.Type("6a6b");
  EXPECT_EQ(f.session.Current()->Position().FoundationRank(Suit::Clubs), 2);
  EXPECT_TRUE(f.view.shownSteps.empty());
  EXPECT_FALSE(f.view.motion.Active(f.view.now));

  // Kept for the next start.
  game::testing::FakeSessionView view;
  game::Session next(view, f.store, 1);
  EXPECT_TRUE(next.CurrentOptions().quickPlay);
  Fixture fresh;
  EXPECT_FALSE(fresh.session.CurrentOptions().quickPlay) << "off by default";
}

// Every move goes through the same path: a hint played and the test hook's
// last move travel too, and a refused move shows nothing.
TEST(GameSessionMotion, EveryMadeMoveTravelsAndNoRefusedOne) {
  Fixture f;
  f.Select(1);
  f.Type("12");
  EXPECT_TRUE(f.view.shownSteps.empty()) << "refused";
  f.session.WinDealNow();
  ASSERT_EQ(f.view.shownSteps.size(), 1u);
  EXPECT_EQ(f.view.shownSteps[0].size(), 1u);
  EXPECT_EQ(f.view.shownSteps[0][0].to.area, Area::Foundation);
  EXPECT_TRUE(f.view.motion.Active(f.view.now));
  EXPECT_EQ(f.view.gameOverPending, 1) << "the deal is won at once";
}

// --- the right button's look at a covered card ---

// Deal 1's first column: JD KD 2S 4C 3S 6D 6S.
TEST(GameCoveredCard, OnlyCoveredCardsOfAColumn) {
  const Board board = Board::Deal(1);
  const Geometry& g = kTable;
  auto strip = [&](int column, size_t k) {
    const size_t count = board.Column(column).size();
    const Rect r = g.ColumnCard(column, k, count);
    return game::Point{(r.left + r.right) / 2, r.top + 2};
  };
  EXPECT_EQ(game::CoveredCardAt(board, g, strip(0, 2)), C(2, Suit::Spades));
  EXPECT_EQ(game::CoveredCardAt(board, g, strip(0, 0)), C(11, Suit::Diamonds));
  EXPECT_FALSE(game::CoveredCardAt(board, g, strip(0, 6))) << "the exposed card is whole";
  const Rect cell = g.TopSlot(0);
  EXPECT_FALSE(game::CoveredCardAt(board, g, {cell.left + 2, cell.top + 2}));
  const Rect last = g.ColumnCard(0, 6, 7);
  EXPECT_FALSE(game::CoveredCardAt(board, g, {last.left + 2, last.bottom + 5})) << "below";
}

}  // namespace
