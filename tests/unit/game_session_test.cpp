// Our FreeCell's session against a fake window: deals started, resigned and
// won, what each counts, "Game Over"'s choices, the options, and play by
// keys and mouse; and the board's geometry.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "game/core/geometry.h"
#include "game/core/session.h"
#include "game/core/statistics.h"
#include "game_session_fake.h"
#include "game_spots.h"

namespace {

using game::Area;
using game::GameOverAnswer;
using game::Geometry;
using game::Point;
using game::Session;
using game::Spot;
using game::testing::Cell;
using game::testing::Col;
using game::testing::FakeSessionView;
using game::testing::FakeStore;
using game::testing::Found;
using game::testing::ShownDeal;

// Reads the totals back from the store on each call, so the checks see what was really written and
// not what a session may hold in memory.
game::Totals Stored(FakeStore& store) { return game::ReadTotals(store.Reader()); }

using Fixture = game::testing::SessionFixture;

TEST(GameSession, NoDealNoQuestion) {
  Fixture f;
  EXPECT_FALSE(f.session.CanRestart());
  EXPECT_FALSE(f.session.CanCopy());
  EXPECT_FALSE(f.session.SolverText());
  // With no deal there is nothing to deal again, so the title keeps its bare name and gets no
  // number.
  f.session.Restart();
  EXPECT_EQ(f.view.title, "FreeCell");
  f.session.NewGame();
  EXPECT_TRUE(f.view.asked.empty()) << "nothing to resign yet";
  EXPECT_GE(ShownDeal(f.view), 1);
  EXPECT_LE(ShownDeal(f.view), game::kRandomDealMax);
  EXPECT_TRUE(f.session.CanRestart());
}

TEST(GameSession, CloseWithoutADealAsksNothing) {
  Fixture f;
  f.session.Close();
  EXPECT_TRUE(f.view.closed);
  EXPECT_TRUE(f.view.asked.empty());
}

// Each command that leaves the deal asks first; No leaves everything as it
// was, Yes counts one loss and goes on.
TEST(GameSession, ResignQuestionGuardsEveryCommand) {
  // The four commands share one signature, so a pointer to member lets the same body run for each
  // of them.
  struct Case {
    const char* name;
    void (Session::*command)();
  };
  const Case cases[] = {{"New Game", &Session::NewGame},
                        {"Select Game", &Session::SelectGame},
                        {"Restart", &Session::Restart},
                        {"Close", &Session::Close}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Select(5);
    // Chooses column 1, which is Col(0), so that the check after No has a chosen card to look for.
    f.Type("1");
    // Starting the deal asked for its number; forgetting that here leaves just the questions of
    // the command under test.
    f.view.asked.clear();
    f.view.resignAnswers.push_back(false);
    (f.session.*c.command)();
    EXPECT_EQ(f.view.asked, std::vector<std::string>{"resign"});
    EXPECT_EQ(ShownDeal(f.view), 5);
    EXPECT_FALSE(f.view.closed);
    EXPECT_EQ(f.session.Selected(), Col(0)) << "No keeps the chosen card";
    EXPECT_EQ(Stored(f.store).lost, 0);

    f.view.resignAnswers.push_back(true);
    // Select Game goes on to ask for a number, here 9; the other commands leave this answer
    // unused.
    f.view.gameNumberAnswers.push_back(9);
    (f.session.*c.command)();
    EXPECT_EQ(Stored(f.store).lost, 1);
    // The stored last deal is the one resigned, not the one that may have been dealt since.
    EXPECT_EQ(Stored(f.store).lastDeal, 5);
  }
}

// The numbers at the ends of the range and the two fixed deals, one after
// another: each is dealt and named in the title.
TEST(GameSession, SelectedNumbersAtTheEndsAndTheFixedDeals) {
  Fixture f;
  // The order matters to the last check: 1000000 comes while no deal is in progress, so the number
  // box is the first question. Each later number finds the deal before it still running and meets
  // the resign question first.
  for (int number : {1000000, -1, -2, 1}) {
    SCOPED_TRACE(number);
    f.view.asked.clear();
    f.Select(number);
    EXPECT_EQ(f.view.title, "FreeCell Game #" + std::to_string(number));
    EXPECT_EQ(f.Position(), game::Board::Deal(number).SolverText());
    EXPECT_EQ(f.view.asked.front(), number == 1000000 ? "game number" : "resign");
  }
}

TEST(GameSession, RestartDealsTheSameNumberAgain) {
  Fixture f;
  f.Select(3);
  f.Type("5h");
  // Without a move made first, the check that Restart leaves nothing to undo would prove nothing.
  ASSERT_TRUE(f.session.CanUndo());
  f.view.resignAnswers.push_back(true);
  f.session.Restart();
  EXPECT_EQ(ShownDeal(f.view), 3);
  EXPECT_FALSE(f.session.CanUndo());
}

// The loss counts when the question is answered: a Game Number box
// cancelled then leaves the deal in progress, and resigning it again does
// not count it twice.
TEST(GameSession, CancelledGameNumberLeavesTheDealLostOnce) {
  // Follows one deal through two resignations: the first ends in a cancelled box, the second in a
  // new deal, and the stored loss stays at 1 through both.
  Fixture f;
  f.Select(3);
  f.view.resignAnswers.push_back(true);
  f.session.SelectGame();  // cancelled: no answer scripted
  EXPECT_EQ(ShownDeal(f.view), 3);
  EXPECT_EQ(Stored(f.store).lost, 1);
  f.view.asked.clear();
  f.view.resignAnswers.push_back(true);
  f.session.NewGame();
  EXPECT_EQ(f.view.asked, std::vector<std::string>{"resign"}) << "still in progress";
  EXPECT_EQ(Stored(f.store).lost, 1);
  EXPECT_EQ(f.session.StatisticsText().session, "Won: 0   Lost: 1   0%");
}

// Two copies of the game run at once, each having read the totals at its
// start: every count adds to what is stored at the moment it is counted.
TEST(GameSession, CopiesSharingTheStoreLoseNoCount) {
  FakeStore store;
  store.values["Lost"] = 4;
  store.values["LongestLossStreak"] = 4;
  // A run of losses is a negative streak, but the store holds unsigned values. The cast wraps -4
  // to 4294967292, and reading it back as signed gives -4 again.
  store.values["CurrentStreak"] = static_cast<uint32_t>(-4);
  FakeSessionView firstView, secondView;
  // Both sessions start after the store is filled and before either counts, so both have seen 4
  // losses.
  Session first(firstView, store, 1);
  Session second(secondView, store, 2);
  for (auto [session, view, deal] :
       {std::tuple{&first, &firstView, 11}, std::tuple{&second, &secondView, 12}}) {
    view->gameNumberAnswers.push_back(deal);
    session->SelectGame();
  }
  firstView.resignAnswers.push_back(true);
  first.NewGame();
  secondView.resignAnswers.push_back(true);
  second.NewGame();
  // 4 stored losses and one from each copy make 6. Had the second copy added its loss to the 4 it
  // read at its start, the result would be 5.
  EXPECT_EQ(Stored(store).lost, 6);
  EXPECT_EQ(Stored(store).longestLosses, 6);
  EXPECT_EQ(Stored(store).current, -6);

  // New Game left both copies with a deal in progress, so each has one to win. The first win
  // breaks the run of -6 and starts again at 1, the second makes it 2.
  first.WinDealNow();
  second.WinDealNow();
  EXPECT_EQ(Stored(store).won, 2);
  EXPECT_EQ(Stored(store).lost, 6);
  EXPECT_EQ(Stored(store).current, 2);
  // What each copy shows is what is stored, with its own session's counts.
  EXPECT_EQ(first.StatisticsText().total, "Won: 2   Lost: 6   25%");
  // The total is 2 wins in 8 deals, 25%, though this copy won once; its own session is 1 in 2,
  // 50%.
  EXPECT_EQ(first.StatisticsText().session, "Won: 1   Lost: 1   50%");
}

// The totals are read and written within one exclusive turn on the store.
TEST(GameSession, CountsAreReadAndWrittenInOneTurn) {
  // Notes the name of each value written while the store is not inside an exclusive turn, then
  // passes the write on, so that the session's later counts build on real values.
  struct CheckingStore : FakeStore {
    std::vector<std::string> outside;
    void Write(std::string_view name, uint32_t value) override {
      if (!inside) outside.emplace_back(name);
      FakeStore::Write(name, value);
    }
  } store;
  FakeSessionView view;
  // Built by hand rather than through Fixture, so that the session counts into the checking store.
  Session session(view, store, 3);
  view.gameNumberAnswers.push_back(20);
  session.SelectGame();
  view.resignAnswers.push_back(true);
  session.NewGame();
  session.WinDealNow();
  session.ClearStatistics();
  // The message after << is evaluated just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(store.outside.empty()) << store.outside.front();
  // One loss, one win and one clearing need a turn each; a session may take more for other work,
  // hence at least 3.
  EXPECT_GE(store.exclusiveRuns, 3);
}

TEST(GameSession, WinCountsAndAsksAfterTheBoardIsDrawn) {
  Fixture f;
  f.Select(40);
  // Any text will do: it lets the later check tell a line that was cleared from one that was never
  // set.
  f.view.status = "something";
  f.session.WinDealNow();
  EXPECT_EQ(Stored(f.store).won, 1);
  EXPECT_EQ(Stored(f.store).lastDeal, 40);
  EXPECT_EQ(f.view.status, "");
  // Winning leaves a request with the window and opens no box itself. The window calls GameOver()
  // later, when the won board has been drawn.
  EXPECT_EQ(f.view.gameOverPending, 1);
  EXPECT_TRUE(f.session.Current()->IsWon());
  // A won deal is no longer in progress: nothing to resign, no more play.
  f.view.asked.clear();
  // A second win of the same deal must not count, and the keys after it must not move a card.
  f.session.WinDealNow();
  f.Type("1a");
  EXPECT_EQ(Stored(f.store).won, 1);
  EXPECT_FALSE(f.session.CanUndo());
  f.session.Close();
  EXPECT_TRUE(f.view.asked.empty());
  EXPECT_TRUE(f.view.closed);
}

TEST(GameSession, GameOverChoices) {
  // The first value of answer is Yes or No to another game, the second is the state of the Select
  // game box. The box matters just with Yes: {false, true} asks for no number.
  struct Case {
    const char* name;
    bool fromSelectGame;
    GameOverAnswer answer;
    bool asksNumber;
    bool newDeal;
  };
  const Case cases[] = {
      {"Yes with Select game", true, {true, true}, true, true},
      {"Yes, box cleared", true, {true, false}, false, true},
      {"Yes, box checked after New Game", false, {true, true}, true, true},
      {"No", true, {false, true}, false, false},
      {"No after New Game", false, {false, false}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    if (c.fromSelectGame) {
      f.Select(77);
    } else {
      f.session.NewGame();
    }
    const int won = ShownDeal(f.view);
    f.session.WinDealNow();
    f.view.asked.clear();
    f.view.gameOverAnswers.push_back(c.answer);
    // The number given must differ from the deal just won, or the title could not show that a new
    // one was dealt. A random deal may happen to be 1000, and then 999 is given.
    f.view.gameNumberAnswers.push_back(won == 1000 ? 999 : 1000);
    f.session.GameOver();
    EXPECT_EQ(f.view.offeredSelectGame, c.fromSelectGame);
    // The first entry is the question of "Game Over" itself, so a number box can come second at
    // the earliest.
    const bool askedNumber = f.view.asked.size() == 2 && f.view.asked[1] == "game number";
    EXPECT_EQ(askedNumber, c.asksNumber);
    if (c.asksNumber) {
      EXPECT_EQ(ShownDeal(f.view), won == 1000 ? 999 : 1000);
    } else if (c.newDeal) {
      // The number is not compared, since a random deal may repeat the one just won; a board that
      // is not won is the proof.
      EXPECT_FALSE(f.session.Current()->IsWon()) << "a fresh random deal";
    } else {
      EXPECT_EQ(ShownDeal(f.view), won);
      EXPECT_TRUE(f.session.Current()->IsWon()) << "the won board stays";
    }
  }
}

TEST(GameSession, OfferedNumbersAreRandomClassicDeals) {
  Fixture f;
  std::set<int> offered;
  for (int i = 0; i < 20; ++i) {
    // No answer is scripted, so the box is cancelled and no deal starts. That is why no later turn
    // meets the resign question.
    f.session.SelectGame();
    EXPECT_GE(f.view.offeredNumber, 1);
    EXPECT_LE(f.view.offeredNumber, game::kRandomDealMax);
    offered.insert(f.view.offeredNumber);
  }
  // Random numbers may repeat, so the check asks for more than 10 different ones in 20 and not for
  // 20.
  EXPECT_GT(offered.size(), 10u);
  EXPECT_EQ(f.view.title, "FreeCell") << "every box was cancelled";
}

TEST(GameSession, KeysChooseAndMove) {
  Fixture f;
  f.Select(3);
  f.Type("7");
  // Keys count columns from 1 and Col from 0, so "7" is Col(6).
  EXPECT_EQ(f.session.Selected(), Col(6));
  EXPECT_EQ(f.view.status, "J\u2663 chosen: now choose where it goes (Esc drops it).");
  f.session.Escape();
  EXPECT_FALSE(f.session.Selected());
  EXPECT_EQ(f.view.status, "");
  f.Type("5h");
  EXPECT_TRUE(f.session.CanUndo());
  EXPECT_EQ(f.session.Current()->Position().FoundationTop(0)->rank, 2) << "AH, and 2H by itself";
  f.session.Undo();
  // One Undo takes back the move together with the 2H that followed by itself.
  EXPECT_FALSE(f.session.CanUndo());
  const int beeps = f.view.beeps;
  f.session.Undo();
  EXPECT_EQ(f.view.beeps, beeps + 1) << "nothing to undo";
}

TEST(GameSession, RefusalMessagesFollowTheOptions) {
  Fixture f;
  f.Select(3);
  f.Type("a");
  EXPECT_EQ(f.view.beeps, 1);
  EXPECT_EQ(f.view.status, "There is no card there.");

  // The first value is the refusal messages, the second the double click to a free cell, as the
  // two stored values below show.
  f.view.optionsAnswer = game::Options{false, true};
  f.session.ShowOptions();
  EXPECT_EQ(f.view.status, "");
  EXPECT_EQ(f.store.Read("RefusalMessages"), 0u);
  EXPECT_EQ(f.store.Read("DoubleClickToFreeCell"), 1u);
  f.Type("a");
  // Switching the messages off silences the line but not the beep.
  EXPECT_EQ(f.view.beeps, 2);
  EXPECT_EQ(f.view.status, "");

  // Cancel keeps the options.
  f.view.optionsAnswer.reset();
  // An empty answer stands for Cancel.
  f.session.ShowOptions();
  EXPECT_EQ(f.session.CurrentOptions(), (game::Options{false, true}));
}

TEST(GameSession, StoredOptionsAndStatisticsAreReadAtStart) {
  FakeStore store;
  // The values must be in place before the session is built, because it reads its options when it
  // starts.
  store.values = {{"RefusalMessages", 0}, {"Won", 3}, {"LongestWinStreak", 3}};
  FakeSessionView view;
  Session session(view, store, 1);
  EXPECT_FALSE(session.CurrentOptions().refusalMessages);
  EXPECT_EQ(session.StatisticsText().total, "Won: 3   Lost: 0   100%");
}

TEST(GameSession, ClearEmptiesTheStoredStatisticsAtOnce) {
  Fixture f;
  f.store.values = {{"Won", 3}, {"Lost", 1}, {"LongestWinStreak", 3}};
  // Runs while the statistics box is open, as if Clear were pressed there.
  f.view.onStatistics = [&] { f.session.ClearStatistics(); };
  f.session.ShowStatistics();
  EXPECT_EQ(f.view.asked, std::vector<std::string>{"statistics"});
  EXPECT_EQ(Stored(f.store), game::Totals{});
}

// A board of 640 x 440 pixels, as the window's default client area.
const Geometry kTable = Geometry::For(640, 440);

// The cards on the foundations.
int CardsHome(const game::Board& board) {
  // A foundation is built up from the ace, so the rank of its top card is also its number of
  // cards: 2H on top counts 2, an empty one 0.
  int home = 0;
  for (int i = 0; i < 4; ++i) home += board.FoundationTop(i) ? board.FoundationTop(i)->rank : 0;
  return home;
}

Point Centre(game::Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(GameGeometry, HitTest) {
  const Geometry& g = kTable;
  struct Case {
    Point point;
    std::optional<Spot> spot;
  };
  // The points sit on the edges: the last pixel of a slot, left + cardWidth - 1, still hits, and
  // the next one misses. HitTest is not told how many cards a column holds, so its lane counts
  // down to bottom - 1 even below the last card.
  const Case cases[] = {
      {Centre(g.TopSlot(0)), Cell(0)},
      {Centre(g.TopSlot(3)), Cell(3)},
      {Centre(g.TopSlot(4)), Found(0)},
      {Centre(g.TopSlot(7)), Found(3)},
      {{g.SlotLeft(2) + 1, g.columnsTop}, Col(2)},
      {{g.SlotLeft(7) + g.cardWidth - 1, g.bottom - 1}, Col(7)},
      {{g.SlotLeft(1) - 1, g.columnsTop + 5}, std::nullopt},        // the gap between lanes
      {{g.SlotLeft(1), g.columnsTop - 1}, std::nullopt},            // between the rows
      {{g.SlotLeft(8), g.columnsTop + 5}, std::nullopt},            // right of the board
      {{g.SlotLeft(0) + g.cardWidth, g.topRow + 1}, std::nullopt},  // just past a slot
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.HitTest(c.point), c.spot) << c.point.x << "," << c.point.y;
  }
}

TEST(GameGeometry, ColumnsFitAndCardsAreFoundUnderThePointer) {
  for (const auto& [w, h] : {std::pair{640, 440}, {320, 200}, {1200, 300}}) {
    const Geometry g = Geometry::For(w, h);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EXPECT_LE(g.SlotLeft(7) + g.cardWidth, w);
    // A column dealt with 7 cards that ends in a king can take queen to ace below it, 12 more,
    // which makes 19.
    for (size_t count : {1u, 7u, 19u}) {
      const game::Rect last = g.ColumnCard(3, count - 1, count);
      // The closest spacing is a tenth of the card's height but no less than 3 pixels: height 60
      // gives 6, height 20 gives 3 and not 2.
      const int fewest = std::max(3, g.cardHeight / 10);
      EXPECT_GE(g.Step(count), fewest);
      EXPECT_LE(g.Step(count), g.cardHeight / 4);
      // A column that fits at the closest spacing fits the table.
      if (g.columnsTop + static_cast<int>(count - 1) * fewest + g.cardHeight <= g.bottom) {
        // At height 60 and spacing 6, 19 cards need 18 * 6 + 60 = 168 pixels. Where even that is
        // too much, the column may run past the bottom, so nothing is checked.
        EXPECT_LE(last.bottom, g.bottom) << count;
      }
      for (size_t k = 0; k < count; ++k) {
        const game::Rect r = g.ColumnCard(3, k, count);
        // Cards overlap, each covering the one before, so the top row of card k must already find
        // k and not k - 1.
        EXPECT_EQ(g.CardAt(3, count, {r.left + 1, r.top}), k);
      }
      // The bottom edge is exclusive: the row at last.bottom lies just below the card.
      EXPECT_FALSE(g.CardAt(3, count, {last.left, last.bottom}));
    }
  }
}

TEST(GameSessionMouse, ClickThenClickMoves) {
  Fixture f;
  f.Select(3);
  const auto& column = f.session.Current()->Position().Column(4);
  // The last card of the column is the exposed one; the count is needed too, as it sets the
  // spacing.
  const game::Rect exposed = kTable.ColumnCard(4, column.size() - 1, column.size());
  f.session.ButtonDown(Centre(exposed), kTable);
  EXPECT_TRUE(f.view.captured);
  EXPECT_EQ(f.session.Selected(), Col(4));
  f.session.ButtonUp(Centre(exposed), kTable);
  EXPECT_FALSE(f.view.captured);
  EXPECT_EQ(f.session.Selected(), Col(4)) << "a click leaves the card chosen";
  f.session.ButtonDown(Centre(kTable.TopSlot(5)), kTable);
  // The move is made on the press, before the button comes up.
  EXPECT_FALSE(f.session.Selected());
  // Summing all four foundations keeps the check independent of which one was clicked.
  EXPECT_EQ(CardsHome(f.session.Current()->Position()), 2) << "AH, and 2H by itself";
}

TEST(GameSessionMouse, DragTakesTheRunBelowThePressedCard) {
  Fixture f;
  f.Select(3);
  f.Type("5h");  // AH home, 2H after it
  // A copy, not a reference: the checks after the drag need the board as it was.
  const game::Board before = f.session.Current()->Position();
  // A single exposed card dragged into a free cell.
  const size_t count = before.Column(0).size();
  const Point from = Centre(kTable.ColumnCard(0, count - 1, count));
  f.session.ButtonDown(from, kTable);
  // Two pixels each way stay within the slack of 4, so this is still a click and no drag starts.
  f.session.MouseMove({from.x + 2, from.y + 2}, true, {4, 4});
  EXPECT_EQ(f.session.Dragged(), nullptr) << "within the drag slack";
  const Point to = Centre(kTable.TopSlot(1));
  f.session.MouseMove(to, true, {4, 4});
  ASSERT_NE(f.session.Dragged(), nullptr);
  EXPECT_EQ(f.session.Dragged()->cards, 1);
  EXPECT_EQ(f.session.DragPoint().x, to.x);
  f.session.ButtonUp(to, kTable);
  EXPECT_EQ(f.session.Dragged(), nullptr);
  EXPECT_EQ(f.session.Current()->Position().FreeCell(1), before.Column(0).back());
  // Dropped where it came from: nothing moves, nothing stays chosen.
  f.session.ButtonDown(Centre(kTable.TopSlot(1)), kTable);
  // Leaves the slot far enough to start a drag; the release then comes back over the free cell the
  // card was taken from.
  f.session.MouseMove(Centre(kTable.TopSlot(2)), true, {4, 4});
  f.session.ButtonUp(Centre(kTable.TopSlot(1)), kTable);
  EXPECT_FALSE(f.session.Selected());
  EXPECT_TRUE(f.session.Current()->Position().FreeCell(1).has_value());
}

// Deal 3: column 5 shows AH, column 7 JC.
TEST(GameSessionMouse, DoubleClickFollowsTheOptions) {
  struct Case {
    bool toFreeCell;
    int column;
    // Whether the first free cell is filled, then the cards on the foundations and the beeps
    // expected. AH is exposed from the start but goes home by itself just after a move, so the
    // refused JC leaves 0 home.
    bool inFreeCell;
    int home;
    int beeps;
  };
  const Case cases[] = {
      {false, 4, false, 2, 0},  // AH home, 2H after it
      {false, 6, false, 0, 1},  // JC cannot go home
      {true, 6, true, 2, 0},    // JC to the first free cell; AH, 2H home after the move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column + 1) + (c.toFreeCell ? " to a free cell" : " home"));
    Fixture f;
    f.view.optionsAnswer = game::Options{true, c.toFreeCell};
    // The options are set through the box before the deal, so the double click below already
    // follows them.
    f.session.ShowOptions();
    f.Select(3);
    const size_t count = f.session.Current()->Position().Column(c.column).size();
    f.session.DoubleClick(Centre(kTable.ColumnCard(c.column, count - 1, count)), kTable);
    const game::Board& after = f.session.Current()->Position();
    EXPECT_EQ(after.FreeCell(0).has_value(), c.inFreeCell);
    EXPECT_EQ(CardsHome(after), c.home);
    EXPECT_EQ(f.view.beeps, c.beeps);
    EXPECT_FALSE(f.session.Selected());
  }
}

TEST(GameSessionMouse, KeysWaitWhileAButtonIsPressed) {
  Fixture f;
  f.Select(3);
  const auto& column = f.session.Current()->Position().Column(6);
  // No release follows, so the button counts as held when the key comes.
  f.session.ButtonDown(Centre(kTable.ColumnCard(6, column.size() - 1, column.size())), kTable);
  f.Type("a");
  EXPECT_EQ(f.session.Selected(), Col(6));
  EXPECT_FALSE(f.session.Current()->Position().FreeCell(0));
  // Ends the press without a release. The card stays chosen, so the same key now moves it: rank 11
  // is the jack from column 7.
  f.session.CaptureLost();
  EXPECT_EQ(f.session.Dragged(), nullptr);
  f.Type("a");
  EXPECT_EQ(f.session.Current()->Position().FreeCell(0)->rank, 11);
}

}  // namespace
