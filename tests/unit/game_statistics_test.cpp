// The statistics' counting rules, and their values read back from storage,
// damaged ones included; the options likewise.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/options.h"
#include "game/core/statistics.h"

namespace {

using game::Statistics;
using game::Totals;

// A deal is refused only while it is the last one counted. Deal 2 is refused right after its win,
// even as a loss, but deal 3, lost earlier, counts again as a win because deal 4 came in between.
TEST(GameStatistics, CountingResults) {
  struct Step {
    char result;  // 'W' won, 'L' lost
    int deal;
    bool counted;
  };
  const std::vector<Step> steps = {
      {'W', 1, true},  {'W', 2, true},  {'W', 2, false},  // the same deal twice in a row
      {'L', 2, false}, {'L', 3, true},  {'L', 3, false}, {'L', 4, true},
      {'W', 3, true},  {'L', -1, true}, {'W', -2, true},
  };
  Statistics statistics;
  for (const auto& step : steps) {
    const bool counted =
        step.result == 'W' ? statistics.CountWin(step.deal) : statistics.CountLoss(step.deal);
    EXPECT_EQ(counted, step.counted) << step.result << " " << step.deal;
  }
  // Wins count the streak up and losses count it down: 1, 2 for deals 1 and 2, then -1, -2 for
  // deals 3 and 4, then 1, -1, 1. Refused steps change nothing.
  const Totals& t = statistics.Total();
  EXPECT_EQ(t.won, 4);
  EXPECT_EQ(t.lost, 3);
  EXPECT_EQ(t.longestWins, 2);
  EXPECT_EQ(t.longestLosses, 2);
  EXPECT_EQ(t.current, 1);
  EXPECT_EQ(t.lastDeal, -2);
  EXPECT_EQ(statistics.SessionWon(), 4);
  EXPECT_EQ(statistics.SessionLost(), 3);
}

// Totals carry on from the stored values while the session counts begin at zero. The loss of deal
// 10 takes the stored streak from -2 to -3 and the longest from 2 to 3; the win of deal 11
// restarts the streak at 1.
TEST(GameStatistics, SessionStartsFromZeroOverStoredTotals) {
  Totals stored;
  stored.won = 10;
  stored.lost = 5;
  stored.longestWins = 4;
  stored.longestLosses = 2;
  stored.current = -2;
  stored.lastDeal = 9;
  Statistics statistics(stored);
  EXPECT_EQ(statistics.SessionWon(), 0);
  EXPECT_FALSE(statistics.CountLoss(9));  // the deal counted last time
  EXPECT_TRUE(statistics.CountLoss(10));
  EXPECT_EQ(statistics.Total().longestLosses, 3);
  EXPECT_EQ(statistics.Total().current, -3);
  EXPECT_TRUE(statistics.CountWin(11));
  EXPECT_EQ(statistics.Total().current, 1);
  EXPECT_EQ(statistics.Total().won, 11);
  EXPECT_EQ(statistics.Total().lost, 6);
  EXPECT_EQ(statistics.SessionWon(), 1);
  EXPECT_EQ(statistics.SessionLost(), 1);
  statistics.Clear();
  EXPECT_EQ(statistics.Total(), Totals{});
  EXPECT_EQ(statistics.SessionLost(), 0);
  EXPECT_TRUE(statistics.CountLoss(10));  // nothing is remembered after Clear
}

TEST(GameStatistics, WonPercent) {
  struct Case {
    int won, lost, percent;
  };
  // The percentage is cut, not rounded: 2 of 3 gives 66, and one loss in 100000000 games still
  // keeps it at 99. No games give 0 instead of a division by zero. In the last case won times 100
  // is 9999999900, beyond a 32-bit int.
  const Case cases[] = {{0, 0, 0},  {1, 0, 100}, {0, 3, 0},
                        {1, 2, 33}, {2, 1, 66},  {99999999, 1, 99}};
  for (const auto& c : cases) {
    EXPECT_EQ(game::WonPercent(c.won, c.lost), c.percent) << c.won << "/" << c.lost;
  }
}

TEST(GameStatistics, DialogLines) {
  Statistics statistics;
  auto lines = game::LinesOf(statistics);
  EXPECT_EQ(lines.session, "Won: 0   Lost: 0   0%");
  EXPECT_EQ(lines.current, "Current: none");
  statistics.CountWin(1);
  lines = game::LinesOf(statistics);
  EXPECT_EQ(lines.current, "Current: 1 win");
  statistics.CountLoss(2);
  statistics.CountLoss(3);
  lines = game::LinesOf(statistics);
  // Nothing was stored beforehand, so session and total agree: 1 win in 3 games is 33%.
  EXPECT_EQ(lines.session, "Won: 1   Lost: 2   33%");
  EXPECT_EQ(lines.total, "Won: 1   Lost: 2   33%");
  EXPECT_EQ(lines.wins, "Wins: 1");
  EXPECT_EQ(lines.losses, "Losses: 2");
  EXPECT_EQ(lines.current, "Current: 2 losses");
  // This third loss in a row sets the longest loss streak to 3, which stays while the current one
  // turns to 2 wins and then to 1 loss.
  statistics.CountLoss(4);
  statistics.CountWin(5);
  statistics.CountWin(6);
  EXPECT_EQ(game::LinesOf(statistics).current, "Current: 2 wins");
  statistics.CountLoss(7);
  EXPECT_EQ(game::LinesOf(statistics).current, "Current: 1 loss");
  EXPECT_EQ(game::LinesOf(statistics).losses, "Losses: 3");
}

using Stored = std::map<std::string, uint32_t>;

game::ValueReader ReaderOf(const Stored& stored) {
  // The reader holds a reference to the map, so it must not outlive it. The temporary in
  // ReaderOf({}) lasts just long enough, because the read ends within the same full expression. A
  // missing name gives no value, unlike a stored 0.
  return [&stored](std::string_view name) -> std::optional<uint32_t> {
    const auto found = stored.find(std::string(name));
    if (found == stored.end()) return {};
    return found->second;
  };
}

TEST(GameStatistics, WrittenTotalsReadBack) {
  // One win and two losses leave a streak of -2, so a negative number has to survive the trip
  // through uint32_t.
  Statistics statistics;
  statistics.CountWin(5);
  statistics.CountLoss(-1);
  statistics.CountLoss(6);
  Stored stored;
  game::WriteTotals(statistics.Total(), [&](std::string_view name, uint32_t value) {
    stored[std::string(name)] = value;
  });
  EXPECT_EQ(game::ReadTotals(ReaderOf(stored)), statistics.Total());
  EXPECT_EQ(game::ReadTotals(ReaderOf({})), Totals{});
}

// Each damaged value starts from zero; the sound ones are kept.
TEST(GameStatistics, DamagedValuesStartFromZero) {
  // 0xFFFFFFFE is -2 in two's complement: a running streak of two losses, as long as the longest.
  const Stored sound = {{"Won", 7},
                        {"Lost", 3},
                        {"LongestWinStreak", 4},
                        {"LongestLossStreak", 2},
                        {"CurrentStreak", 0xFFFFFFFE},
                        {"LastDeal", 57}};
  Totals expected;
  expected.won = 7;
  expected.lost = 3;
  expected.longestWins = 4;
  expected.longestLosses = 2;
  expected.current = -2;
  expected.lastDeal = 57;
  ASSERT_EQ(game::ReadTotals(ReaderOf(sound)), expected);
  struct Case {
    const char* what;
    const char* name;
    std::optional<uint32_t> value;        // none: the value is missing or unreadable
    std::function<void(Totals&)> change;  // from `expected` to what is read
  };
  // A bad value also pulls down those it bounds: a streak cannot exceed its count, nor the current
  // streak the longest. With Lost missing, lost is 0, so the longest loss streak of 2 falls to 0,
  // and then the current -2 does too. A bad Won leaves the current streak alone, since that one is
  // of losses. 0xFFFFFFFD is -3, one beyond the longest.
  const Case cases[] = {
      {"negative won", "Won", 0xFFFFFFFF, [](Totals& t) { t.won = t.longestWins = 0; }},
      {"won beyond any count", "Won", 0x7FFFFFFF, [](Totals& t) { t.won = t.longestWins = 0; }},
      {"missing lost", "Lost", std::nullopt,
       [](Totals& t) { t.lost = t.longestLosses = t.current = 0; }},
      {"win streak beyond the wins", "LongestWinStreak", 8, [](Totals& t) { t.longestWins = 0; }},
      {"current loss streak beyond the longest", "CurrentStreak", 0xFFFFFFFD,
       [](Totals& t) { t.current = 0; }},
      {"current win streak beyond the longest", "CurrentStreak", 5,
       [](Totals& t) { t.current = 0; }},
      {"no such deal", "LastDeal", 0, [](Totals& t) { t.lastDeal.reset(); }},
      {"a deal out of range", "LastDeal", 1000001, [](Totals& t) { t.lastDeal.reset(); }},
      {"the fixed deal -1", "LastDeal", 0xFFFFFFFF, [](Totals& t) { t.lastDeal = -1; }},
  };
  for (const auto& c : cases) {
    // Each case damages its own copy, so exactly one stored value is wrong at a time.
    Stored stored = sound;
    if (c.value) {
      stored[c.name] = *c.value;
    } else {
      stored.erase(c.name);
    }
    Totals read = expected;
    c.change(read);
    EXPECT_EQ(game::ReadTotals(ReaderOf(stored)), read) << c.what;
  }
}

TEST(GameOptions, ReadWithDefaults) {
  struct Case {
    Stored stored;
    game::Options expected;
  };
  const Case cases[] = {
      {{}, {true, false}},
      {{{"RefusalMessages", 0}, {"DoubleClickToFreeCell", 1}}, {false, true}},
      {{{"RefusalMessages", 7}, {"DoubleClickToFreeCell", 2}}, {true, false}},
      {{{"QuickPlay", 1}}, {true, false, true}},
      {{{"QuickPlay", 2}}, {true, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(game::ReadOptions(ReaderOf(c.stored)), c.expected);
  Stored written;
  game::WriteOptions({false, true, true}, [&](std::string_view name, uint32_t value) {
    written[std::string(name)] = value;
  });
  EXPECT_EQ(game::ReadOptions(ReaderOf(written)), (game::Options{false, true, true}));
}

}  // namespace
