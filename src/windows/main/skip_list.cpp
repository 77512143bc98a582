/*
 * Edits the skip array and its separate count together: the array is resized with every count
 * change and never drops below one entry. Indexes are 1-based, so entry n sits at n - 1.
 */
#include "windows/main/skip_list.h"

#include <algorithm>

namespace dlm {

namespace {

void Resize(PlayerRecord& player, int16_t count) {
  player.Skips.resize(std::max<int16_t>(count, 1));
}

}  // namespace

bool AppendSkip(PlayerRecord& player, int16_t& count, int16_t game) {
  if (count >= kMaxSkipCount) return false;
  ++count;
  Resize(player, count);
  player.Skips[count - 1] = game;
  return true;
}

int InsertSkipInOrder(PlayerRecord& player, int16_t& count, int16_t game) {
  if (count >= kMaxSkipCount) return 0;
  ++count;
  Resize(player, count);
  auto& skips = player.Skips;
  int place = count;
  // count already includes the new entry, so count - 2 is the old last one. With {5, 9} and 7, the
  // scan stops at place 2, 9 shifts up and 2 is returned. An equal entry stays ahead of the new
  // one.
  if (count > 1 && !(skips[count - 2] < game)) {
    place = 1;
    while (place < count && !(skips[place - 1] > game)) ++place;
    for (int i = count; i > place; --i) skips[i - 1] = skips[i - 2];
  }
  skips[place - 1] = game;
  return place;
}

int DeleteSkip(PlayerRecord& player, int16_t& count, int index) {
  auto& skips = player.Skips;
  // index must lie in 1..count; deleting the last entry moves nothing.
  for (int i = index; i <= count - 1; ++i) skips[i - 1] = skips[i];
  --count;
  Resize(player, count);
  return count < index ? count - 1 : index - 1;
}

}  // namespace dlm
