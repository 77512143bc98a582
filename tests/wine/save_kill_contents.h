// The two data contents that save_kill_loop writes in turn and that the
// save-kill test expects to find after killing it.
#pragma once

#include "data/data_model.h"

namespace dlm::testing {

constexpr wchar_t kSaveKillHelper[] = L"save_kill_loop.exe";

// The older content: 100 players with 50 skips each. The newer: one player
// with 30000 skips, so that the two differ in size and in every field.
inline AppData SaveKillContent(bool newer) {
  AppData data;
  const int players = newer ? 1 : 100;
  const int skips = newer ? 30000 : 50;
  data.Header.PlayerCount = static_cast<int16_t>(players);
  data.Header.CurrentPlayer = static_cast<int16_t>(newer ? 1 : 42);
  data.Header.FreeCellPath = newer ? "d:\\new\\freecell.exe" : "c:\\old\\freecell.exe";
  for (int p = 1; p <= players; ++p) {
    PlayerRecord player;
    player.Name = p == 1 ? kAnonymous : "Player " + std::to_string(p);
    player.CurrentGame = static_cast<int16_t>(newer ? 31000 : p);
    player.Skips.clear();
    for (int s = 0; s < skips; ++s)
      player.Skips.push_back(static_cast<int16_t>(1 + (p * 7 + s) % 32000));
    data.SkipCounts.push_back(static_cast<int16_t>(skips));
    data.Players.push_back(player);
  }
  data.PlayerCount = data.Header.PlayerCount;
  data.CurrentPlayer = data.Header.CurrentPlayer;
  return data;
}

}  // namespace dlm::testing
