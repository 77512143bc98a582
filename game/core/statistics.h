// The classic game's statistics: deals won and lost in this session and in
// total, and the longest and current streaks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// What is kept between sessions.
struct Totals {
  int won = 0;
  int lost = 0;
  int longestWins = 0;
  int longestLosses = 0;
  int current = 0;              // the current streak: > 0 wins, < 0 losses
  std::optional<int> lastDeal;  // the deal counted last

  friend bool operator==(const Totals&, const Totals&) = default;
};

// The stored values, by name, as 32-bit numbers. A value the reader cannot
// give (missing, of another type) or one out of its range starts from zero.
using ValueReader = std::function<std::optional<uint32_t>(std::string_view name)>;
using ValueWriter = std::function<void(std::string_view name, uint32_t value)>;
Totals ReadTotals(const ValueReader& read);
void WriteTotals(const Totals& totals, const ValueWriter& write);

class Statistics {
 public:
  explicit Statistics(Totals stored = {}) : totals_(stored) {}

  // A won deal, or a lost one (a resigned deal counts as lost). A result for
  // the same deal number as the result counted last is not counted again.
  // True when counted.
  bool CountWin(int deal) { return Count(deal, true); }
  bool CountLoss(int deal) { return Count(deal, false); }
  // Everything back to zero, this session's counts too.
  void Clear();
  // Takes the totals as they are stored now, which another copy of the game
  // may have counted into since; this session's own counts stay.
  void Resume(const Totals& stored) { totals_ = stored; }

  const Totals& Total() const { return totals_; }
  int SessionWon() const { return sessionWon_; }
  int SessionLost() const { return sessionLost_; }

 private:
  bool Count(int deal, bool won);

  Totals totals_;
  int sessionWon_ = 0;
  int sessionLost_ = 0;
};

// The lines of the Statistics dialog, e.g. "Won: 3   Lost: 1   75%",
// "Wins: 3", "Losses: 1", "Current: 2 wins" (or "1 loss", or "none").
struct StatisticsLines {
  std::string session;
  std::string total;
  std::string wins;
  std::string losses;
  std::string current;
};
StatisticsLines LinesOf(const Statistics& statistics);

// The share of won deals in whole percent, rounded down; 0 with none played.
int WonPercent(int won, int lost);

}  // namespace game
