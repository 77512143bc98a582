#include "board.h"

#include <utility>

namespace game {

Board::Board(Columns columns) : columns_(std::move(columns)) {}

Board Board::Deal(int number) { return Board(DealColumns(number)); }

std::optional<Card> Board::FoundationTop(int index) const { return foundations_.at(index); }

std::optional<Card> Board::MovableCard(Spot from) const {
  switch (from.area) {
    case Area::Column:
      if (from.index < 0 || from.index >= kColumns || columns_[from.index].empty()) return {};
      return columns_[from.index].back();
    case Area::FreeCell:
      if (from.index < 0 || from.index >= kFreeCells) return {};
      return cells_[from.index];
    case Area::Foundation: return {};
  }
  return {};
}

bool Board::CanPlace(Card card, Spot to) const {
  switch (to.area) {
    case Area::Column: {
      if (to.index < 0 || to.index >= kColumns) return false;
      const auto& column = columns_[to.index];
      if (column.empty()) return true;
      const Card under = column.back();
      return under.rank == card.rank + 1 && IsRed(under.suit) != IsRed(card.suit);
    }
    case Area::FreeCell: return to.index >= 0 && to.index < kFreeCells && !cells_[to.index];
    case Area::Foundation: {
      if (to.index < 0 || to.index >= kFoundations) return false;
      const auto& top = foundations_[to.index];
      if (!top) return card.rank == 1;
      return top->suit == card.suit && top->rank + 1 == card.rank;
    }
  }
  return false;
}

bool Board::CanMove(Spot from, Spot to) const {
  if (from == to) return false;
  const auto card = MovableCard(from);
  return card && CanPlace(*card, to);
}

bool Board::Move(Spot from, Spot to) {
  if (!CanMove(from, to)) return false;
  const Card card = *MovableCard(from);
  if (from.area == Area::Column) {
    columns_[from.index].pop_back();
  } else {
    cells_[from.index].reset();
  }
  switch (to.area) {
    case Area::Column: columns_[to.index].push_back(card); break;
    case Area::FreeCell: cells_[to.index] = card; break;
    case Area::Foundation: foundations_[to.index] = card; break;
  }
  return true;
}

std::optional<Spot> Board::FoundationFor(Spot from) const {
  for (int i = 0; i < kFoundations; ++i) {
    const Spot to{Area::Foundation, i};
    if (CanMove(from, to)) return to;
  }
  return {};
}

bool Board::IsWon() const {
  for (const auto& top : foundations_) {
    if (!top || top->rank != kRanks) return false;
  }
  return true;
}

std::string Board::SolverText() const {
  std::string text = "Foundations:";
  for (Suit suit : {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades}) {
    char rank = '0';
    for (const auto& top : foundations_) {
      if (top && top->suit == suit) rank = RankChar(top->rank);
    }
    text += ' ';
    text += SuitChar(suit);
    text += '-';
    text += rank;
  }
  text += "\nFreecells:";
  for (const auto& cell : cells_) {
    if (cell) text += ' ' + CardText(*cell);
  }
  text += '\n';
  for (const auto& column : columns_) {
    text += ':';
    for (const Card& card : column) text += ' ' + CardText(card);
    text += '\n';
  }
  return text;
}

std::pair<Spot, Spot> Board::ArrangeFinalMove() {
  for (auto& column : columns_) column.clear();
  for (auto& cell : cells_) cell.reset();
  for (int i = 0; i < kFoundations; ++i) {
    const auto suit = static_cast<Suit>(i);
    foundations_[i] = Card{suit == Suit::Spades ? kRanks - 1 : kRanks, suit};
  }
  columns_[0].push_back(Card{kRanks, Suit::Spades});
  return {Spot{Area::Column, 0}, Spot{Area::Foundation, static_cast<int>(Suit::Spades)}};
}

}  // namespace game
