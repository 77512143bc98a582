// The player's options, kept with the statistics.
#pragma once

#include "game/core/statistics.h"

namespace game {

struct Options {
  bool refusalMessages = true;         // a refused move says why in the status line
  bool doubleClickToFreeCell = false;  // a double-click sends a card to a free cell, not home
  bool quickPlay = false;              // cards jump to their places instead of travelling

  friend bool operator==(const Options&, const Options&) = default;
};

// A value that is missing or neither 0 nor 1 leaves the default.
Options ReadOptions(const ValueReader& read);
void WriteOptions(const Options& options, const ValueWriter& write);

}  // namespace game
