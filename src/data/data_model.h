// The data Dealminder remembers: one instance for the whole run, changed in
// place by the windows and written to the data file after every change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dlm {

constexpr int16_t kMaxGame = 32000;
inline constexpr char kDataFileName[] = "DLM100.bin";
inline constexpr char kDefaultFreeCellPath[] = "c:\\windows\\freecell.exe";
inline constexpr char kAnonymous[] = "Anonymous";
constexpr int16_t kDefaultRightOffset = 3000;
// The most skipped deals a player's list holds: its count is stored in 16 bits.
constexpr int16_t kMaxSkipCount = INT16_MAX;

// The deal a number stands for, as the Game box takes typed numbers: 0 and
// below is deal 1, anything above `maxGame` is `maxGame`.
int16_t HeldToDeals(int64_t number, int16_t maxGame = kMaxGame);

// Texts are bytes in the system's ANSI code page, as they are stored.
struct DataHeader {
  int16_t PlayerCount = 1;
  int16_t CurrentPlayer = 1;
  std::string FreeCellPath = kDefaultFreeCellPath;
  int32_t ReservedNumber = 0;  // unused; written back as read
  std::string ReservedText;    // unused; written back as read

  bool operator==(const DataHeader&) const = default;
};

struct PlayerRecord {
  std::string Name;
  std::string Password;  // empty, or the stored digest form
  int16_t CurrentGame = 1;
  int16_t RightOffset = kDefaultRightOffset;
  int16_t Top = 0;
  // Always max(skip count, 1) entries; only the first skip-count ones mean anything.
  std::vector<int16_t> Skips{0};

  bool operator==(const PlayerRecord&) const = default;
};

struct AppData {
  DataHeader Header;
  std::vector<int16_t> SkipCounts;    // SkipCounts[i - 1] belongs to player i
  std::vector<PlayerRecord> Players;  // Players[i - 1] is player i

  // Run-time values, never stored.
  int16_t PlayerCount = 0;
  int16_t CurrentPlayer = 0;
  int16_t SkipCount = 0;
  int16_t MaxGame = kMaxGame;
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  int32_t FormWidth = 0;
  int32_t FormHeight = 0;

  // 1-based access, as players are numbered everywhere else.
  PlayerRecord& Player(int index) { return Players.at(index - 1); }
  const PlayerRecord& Player(int index) const { return Players.at(index - 1); }
  PlayerRecord& Current() { return Player(CurrentPlayer); }
  const PlayerRecord& Current() const { return Player(CurrentPlayer); }
  int16_t SkipCountOf(int index) const { return SkipCounts.at(index - 1); }

  // The run-time copies (PlayerCount, CurrentPlayer, SkipCount) change only
  // through these, which keep them in step with the stored values.

  // Makes player `index` the run-time current player, with their skip count.
  void SelectPlayer(int16_t index);
  // Sets the current player's skip count, stored and run-time alike.
  void SetSkipCount(int16_t count);
  // Appends a player with no skipped deals; returns their index.
  int16_t AddPlayer(PlayerRecord player);
  // Removes player `index`; the players after it move up one place. The
  // run-time current player is left to the caller to select again.
  void RemovePlayer(int16_t index);
  // Sets PlayerCount and CurrentPlayer from a freshly read or made Header.
  // SkipCount follows when that player's data is shown (SelectPlayer).
  void TakeStoredSelection();

  bool operator==(const AppData&) const = default;
};

}  // namespace dlm
