#include "game/cards/card.h"

namespace game {

char RankChar(int rank) { return "A23456789TJQK"[(rank - 1) % kRanks]; }

char SuitChar(Suit suit) { return "CDHS"[static_cast<int>(suit) & 3]; }

std::string CardText(Card card) { return {RankChar(card.rank), SuitChar(card.suit)}; }

}  // namespace game
