#include "deal.h"

namespace game {

int MsRandom::Next() {
  state_ = (state_ * 214013u + 2531011u) & 0x7fffffffu;
  return static_cast<int>(state_ >> 16);
}

bool IsValidDealNumber(long long number) {
  return (number >= 1 && number <= kMaxDealNumber) || number == -1 || number == -2;
}

std::optional<int> ParseDealNumber(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Eight digits already exceed every valid number; more could overflow.
  if (text.empty() || text.size() > 8) return {};
  long long value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return {};
    value = value * 10 + (ch - '0');
  }
  if (negative) value = -value;
  if (!IsValidDealNumber(value)) return {};
  return static_cast<int>(value);
}

namespace {

// Deal -1 lays the deck out in index order, deal -2 in reverse index order,
// row by row across the eight columns.
Columns FixedColumns(bool reversed) {
  Columns columns;
  for (int position = 0; position < kDeckSize; ++position) {
    const int index = reversed ? kDeckSize - 1 - position : position;
    columns[position % kColumns].push_back(CardFromIndex(index));
  }
  return columns;
}

}  // namespace

Columns DealColumns(int number) {
  if (number < 0) return FixedColumns(number == -2);
  std::array<int, kDeckSize> deck;
  for (int i = 0; i < kDeckSize; ++i) deck[i] = i;
  MsRandom random(static_cast<uint32_t>(number));
  Columns columns;
  for (int i = 0; i < kDeckSize; ++i) {
    const int live = kDeckSize - i;
    const int j = random.Next() % live;
    columns[i % kColumns].push_back(CardFromIndex(deck[j]));
    deck[j] = deck[live - 1];
  }
  return columns;
}

}  // namespace game
