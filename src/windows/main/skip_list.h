// A player's list of skipped deals, kept as stored: `Skips` holds
// max(count, 1) entries, of which the first `count` mean something.
#pragma once

#include <cstdint>

#include "data/data_model.h"

namespace dlm {

// Appends `game` at the end (the Skip button). False, with nothing changed,
// when the list already holds kMaxSkipCount entries.
bool AppendSkip(PlayerRecord& player, int16_t& count, int16_t game);
// Inserts `game` before the first entry that is greater, or at the end when
// none is (the Add Skips window). Returns its 1-based index, or 0 with
// nothing changed when the list already holds kMaxSkipCount entries.
int InsertSkipInOrder(PlayerRecord& player, int16_t& count, int16_t game);
// Removes the entry at 1-based `index` and returns the list position (from
// 0) to select afterwards: the entry that moved into its place, else the new
// last one, else -1 when the list is empty. When the count drops to 0 the
// one stored entry keeps the deleted number.
int DeleteSkip(PlayerRecord& player, int16_t& count, int index);

}  // namespace dlm
