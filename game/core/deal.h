// The numbered deals of the classic FreeCell game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/cards/card.h"

namespace game {

constexpr int kColumns = 8;
constexpr int kMaxDealNumber = 1000000;

// Column 0 is the leftmost; within a column the first card is the one dealt
// first (covered by all the others), the last is the exposed one.
using Columns = std::array<std::vector<Card>, kColumns>;

// The random generator of the Microsoft C runtime, which the classic deals use:
// the state starts at the seed; each value is taken after
// state = (state * 214013 + 2531011) mod 2^31 and is state / 65536 (0..32767).
class MsRandom {
 public:
  explicit MsRandom(uint32_t seed) : state_(seed) {}
  int Next();

 private:
  uint32_t state_;
};

// Deal numbers the game accepts: 1..1000000, and the two fixed layouts -1 and -2.
bool IsValidDealNumber(long long number);

// The deal number typed in a box: optional blanks, an optional "-", decimal
// digits, optional blanks. None when the text is not of that form or the
// number is not a valid deal.
std::optional<int> ParseDealNumber(std::string_view text);

// The layout of a deal. For 1..1000000 it is the classic game's: the deck in
// index order, for i = 0..51 j = rand mod (52 - i), card j is dealt and the
// last live card moves into its place; the i-th card dealt goes to column
// i mod 8. Deals -1 and -2 are the classic game's fixed layouts (see
// README.md). Precondition:
// IsValidDealNumber(number).
Columns DealColumns(int number);

}  // namespace game
