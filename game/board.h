// The rules of FreeCell on one position: eight columns, four free cells and
// four foundations. Moves are of one card at a time.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "deal.h"

namespace game {

constexpr int kFreeCells = 4;
constexpr int kFoundations = 4;

enum class Area { Column, FreeCell, Foundation };

// A place a card can be taken from or put on. index: 0..7 for columns,
// 0..3 for free cells and foundations.
struct Spot {
  Area area = Area::Column;
  int index = 0;

  friend bool operator==(const Spot&, const Spot&) = default;
};

class Board {
 public:
  // A position with these columns and empty free cells and foundations.
  explicit Board(Columns columns);
  // The starting position of a deal. Precondition: IsValidDealNumber(number).
  static Board Deal(int number);

  const std::vector<Card>& Column(int index) const { return columns_.at(index); }
  std::optional<Card> FreeCell(int index) const { return cells_.at(index); }
  // The top card of a foundation, none while it is empty.
  std::optional<Card> FoundationTop(int index) const;

  // The card that a move from `from` would take: a column's exposed card or a
  // free cell's card; never one from a foundation.
  std::optional<Card> MovableCard(Spot from) const;

  // Whether the card at `from` may go to `to`: onto a column's exposed card of
  // the other colour and one rank higher, or into an empty column; into an
  // empty free cell; onto a foundation, an ace when it is empty, otherwise the
  // next rank of its suit.
  bool CanMove(Spot from, Spot to) const;
  // Makes the move when CanMove allows it; otherwise changes nothing.
  bool Move(Spot from, Spot to);
  // The foundation that would take the card at `from`, if any.
  std::optional<Spot> FoundationFor(Spot from) const;

  // All 52 cards are on the foundations.
  bool IsWon() const;

  // The position in the text form that common FreeCell solvers read, lines
  // ended by "\n": "Foundations: H-r C-r D-r S-r" with each suit's top rank
  // (0 when none), "Freecells:" followed by " " and each free cell's card,
  // then one line per column, ":" followed by " " and each card from the
  // first dealt to the exposed one.
  std::string SolverText() const;

  // For tests of the game's end: rearranges the position so that every card
  // but the king of spades is on the foundations and that king lies alone in
  // the first column, and returns the one move that then wins.
  std::pair<Spot, Spot> ArrangeFinalMove();

 private:
  bool CanPlace(Card card, Spot to) const;

  Columns columns_;
  std::array<std::optional<Card>, kFreeCells> cells_;
  std::array<std::optional<Card>, kFoundations> foundations_;
};

}  // namespace game
