/*
 * Loads, updates and stores the win and loss counts and streaks, and words them for the dialog.
 * ReadTotals checks each stored value before it enters a Totals, Statistics::Count changes the
 * totals and the session's counts together, and WriteTotals puts the totals back under the same
 * names. A streak is one signed number, positive for wins and negative for losses, which the
 * reading, counting and wording all rely on.
 */
#include "game/core/statistics.h"

#include <algorithm>
#include <string>

#include "game/core/deal.h"

namespace game {

namespace {

// Far beyond a lifetime of deals, and far from overflowing a sum of two.
constexpr int kMaxCount = 100000000;

// The names the values are stored under: after a change of one, the value saved under the old name
// is no longer found and counts from zero.
constexpr std::string_view kWon = "Won";
constexpr std::string_view kLost = "Lost";
constexpr std::string_view kLongestWins = "LongestWinStreak";
constexpr std::string_view kLongestLosses = "LongestLossStreak";
constexpr std::string_view kCurrent = "CurrentStreak";
constexpr std::string_view kLastDeal = "LastDeal";

// Negative values are stored in two's complement.
std::optional<int> Signed(std::optional<uint32_t> value) {
  if (!value) return {};
  // For example, 4294967295 is read as -1.
  return static_cast<int>(static_cast<int32_t>(*value));
}

// A missing, negative or too large value gives 0 rather than the nearest limit.
int Count(const ValueReader& read, std::string_view name, int max) {
  const auto value = Signed(read(name));
  return value && *value >= 0 && *value <= max ? *value : 0;
}

}  // namespace

Totals ReadTotals(const ValueReader& read) {
  Totals totals;
  totals.won = Count(read, kWon, kMaxCount);
  totals.lost = Count(read, kLost, kMaxCount);
  // The totals are read first because they bound the streaks: with 5 wins stored, a longest streak
  // of 7 cannot be right and becomes 0.
  totals.longestWins = Count(read, kLongestWins, totals.won);
  totals.longestLosses = Count(read, kLongestLosses, totals.lost);
  if (const auto current = Signed(read(kCurrent))) {
    // The current streak is held to the longest of its own kind, so 3 is dropped when the longest
    // run of wins is 2.
    const bool fits =
        *current >= 0 ? *current <= totals.longestWins : -*current <= totals.longestLosses;
    if (fits) totals.current = *current;
  }
  if (const auto last = Signed(read(kLastDeal)); last && IsValidDealNumber(*last)) {
    totals.lastDeal = *last;
  }
  return totals;
}

void WriteTotals(const Totals& totals, const ValueWriter& write) {
  write(kWon, static_cast<uint32_t>(totals.won));
  write(kLost, static_cast<uint32_t>(totals.lost));
  write(kLongestWins, static_cast<uint32_t>(totals.longestWins));
  write(kLongestLosses, static_cast<uint32_t>(totals.longestLosses));
  write(kCurrent, static_cast<uint32_t>(totals.current));
  // 0 is no deal number, so it stands for none.
  write(kLastDeal, static_cast<uint32_t>(totals.lastDeal.value_or(0)));
}

bool Statistics::Count(int deal, bool won) {
  // Only the deal counted last is compared: deals 5, 5, 7, 5 count three times.
  if (totals_.lastDeal == deal) return false;
  totals_.lastDeal = deal;
  if (won) {
    totals_.won = std::min(totals_.won + 1, kMaxCount);
    ++sessionWon_;
    // A win after losses starts again at 1: from -3 the streak goes to 1, not -2.
    totals_.current = totals_.current > 0 ? totals_.current + 1 : 1;
    totals_.longestWins = std::max(totals_.longestWins, totals_.current);
  } else {
    totals_.lost = std::min(totals_.lost + 1, kMaxCount);
    ++sessionLost_;
    totals_.current = totals_.current < 0 ? totals_.current - 1 : -1;
    // The streak is negative here, so its sign is turned before comparing: -4 is a run of 4
    // losses.
    totals_.longestLosses = std::max(totals_.longestLosses, -totals_.current);
  }
  return true;
}

void Statistics::Clear() {
  // This forgets the last deal too, so the same deal can be counted again afterwards.
  totals_ = {};
  sessionWon_ = 0;
  sessionLost_ = 0;
}

namespace {

std::string Results(int won, int lost) {
  return "Won: " + std::to_string(won) + "   Lost: " + std::to_string(lost) + "   " +
         std::to_string(WonPercent(won, lost)) + "%";
}

}  // namespace

StatisticsLines LinesOf(const Statistics& statistics) {
  const Totals& t = statistics.Total();
  StatisticsLines lines;
  lines.session = Results(statistics.SessionWon(), statistics.SessionLost());
  lines.total = Results(t.won, t.lost);
  lines.wins = "Wins: " + std::to_string(t.longestWins);
  lines.losses = "Losses: " + std::to_string(t.longestLosses);
  if (t.current > 0) {
    lines.current = "Current: " + std::to_string(t.current) + (t.current == 1 ? " win" : " wins");
  } else if (t.current < 0) {
    // The sign only chooses the word; -3 reads "Current: 3 losses".
    lines.current =
        "Current: " + std::to_string(-t.current) + (t.current == -1 ? " loss" : " losses");
  } else {
    lines.current = "Current: none";
  }
  return lines;
}

int WonPercent(int won, int lost) {
  const long long played = static_cast<long long>(won) + lost;
  // Multiplied as long long, since 100 times the largest count does not fit in 32 bits. With 2 won
  // and 1 lost, 200 / 3 gives 66.
  return played == 0 ? 0 : static_cast<int>(won * 100LL / played);
}

}  // namespace game
