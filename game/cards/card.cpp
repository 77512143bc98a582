#include "game/cards/card.h"

namespace game {

char RankChar(int rank) { return "A23456789TJQK"[(rank - 1) % kRanks]; }

char SuitChar(Suit suit) { return "CDHS"[static_cast<int>(suit) & 3]; }

std::string CardText(Card card) { return {RankChar(card.rank), SuitChar(card.suit)}; }

std::string CardName(Card card) {
  static constexpr const char* kSigns[] = {"\u2663", "\u2666", "\u2665", "\u2660"};
  const std::string rank = card.rank == 10 ? "10" : std::string(1, RankChar(card.rank));
  return rank + kSigns[static_cast<int>(card.suit) & 3];
}

}  // namespace game
