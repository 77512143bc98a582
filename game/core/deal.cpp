#include "game/core/deal.h"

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

// The two fixed layouts of the classic game. Deal -1: columns 1-4 hold
// A 3 5 7 9 J K of clubs, diamonds, hearts and spades, columns 5-8 Q T 8 6 4 2
// of the same suits. Deal -2: columns 1-4 hold A K Q J T 9 8 of spades,
// hearts, diamonds and clubs, columns 5-8 7 6 5 4 3 2 of the same suits.
Columns FixedColumns(bool second) {
  static constexpr int kFirstRanks[2][7] = {{1, 3, 5, 7, 9, 11, 13}, {1, 13, 12, 11, 10, 9, 8}};
  static constexpr int kSecondRanks[2][6] = {{12, 10, 8, 6, 4, 2}, {7, 6, 5, 4, 3, 2}};
  static constexpr Suit kSuits[2][4] = {{Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades},
                                        {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs}};
  const int layout = second ? 1 : 0;
  Columns columns;
  for (int i = 0; i < 4; ++i) {
    for (int rank : kFirstRanks[layout]) columns[i].push_back(Card{rank, kSuits[layout][i]});
    for (int rank : kSecondRanks[layout]) columns[4 + i].push_back(Card{rank, kSuits[layout][i]});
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
