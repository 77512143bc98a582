// Playing cards as our FreeCell game and its solver text name them.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// In the order of the classic deck: a card's index is 4 * (rank - 1) + suit.
enum class Suit : uint8_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

constexpr int kRanks = 13;
constexpr int kDeckSize = 52;

struct Card {
  int rank = 1;  // 1 (ace) .. 13 (king)
  Suit suit = Suit::Clubs;

  friend bool operator==(const Card&, const Card&) = default;
};

// Card 0 is the ace of clubs, 1 the ace of diamonds, ..., 51 the king of spades.
constexpr Card CardFromIndex(int index) {
  return Card{index / 4 + 1, static_cast<Suit>(index % 4)};
}
constexpr int CardIndex(Card card) { return (card.rank - 1) * 4 + static_cast<int>(card.suit); }

constexpr bool IsRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

// "A", "2".."9", "T", "J", "Q", "K".
char RankChar(int rank);
// "C", "D", "H", "S".
char SuitChar(Suit suit);
// Rank and suit, as "JD" or "TC": the solver text's name.
std::string CardText(Card card);
// The name the status line shows, in UTF-8: the rank ("A", "2".."10", "J",
// "Q", "K") and the suit's sign, as "J♦" or "10♣".
std::string CardName(Card card);

}  // namespace game
