#include "data/data_model.h"

#include <utility>

namespace dlm {

int16_t HeldToDeals(int64_t number, int16_t maxGame) {
  if (number > maxGame) return maxGame;
  if (number <= 0) return 1;
  return static_cast<int16_t>(number);
}

void AppData::SelectPlayer(int16_t index) {
  CurrentPlayer = index;
  SkipCount = SkipCountOf(index);
}

void AppData::SetSkipCount(int16_t count) {
  SkipCount = count;
  SkipCounts.at(CurrentPlayer - 1) = count;
}

int16_t AppData::AddPlayer(PlayerRecord player) {
  Players.push_back(std::move(player));
  SkipCounts.push_back(0);
  PlayerCount = static_cast<int16_t>(Players.size());
  Header.PlayerCount = PlayerCount;
  return PlayerCount;
}

void AppData::RemovePlayer(int16_t index) {
  Players.erase(Players.begin() + (index - 1));
  SkipCounts.erase(SkipCounts.begin() + (index - 1));
  PlayerCount = static_cast<int16_t>(Players.size());
  Header.PlayerCount = PlayerCount;
}

void AppData::TakeStoredSelection() {
  PlayerCount = Header.PlayerCount;
  CurrentPlayer = Header.CurrentPlayer;
}

}  // namespace dlm
