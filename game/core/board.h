// The rules of FreeCell on one position: eight columns, four free cells and
// four foundations. A run of cards in sequence moves between columns as a
// unit when the free cells and empty columns allow it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/deal.h"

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

// Why a move is refused; Allowed when it is not.
enum class Refusal {
  Allowed,
  NoCard,          // nothing to take at the source
  SameSpot,        // source and target are one place
  FromFoundation,  // cards on the foundations stay there
  CellTaken,       // the target free cell holds a card
  WrongCard,       // the card (or no card of the run) fits the target
  TooManyCards,    // the run that fits is longer than the free space allows
  NoSuchSpot,      // an index out of range
};

// The run limit of the classic game: with f empty free cells and e empty
// columns, (f + 1) x (e + 1) cards move as a unit; an empty column that is the
// move's target does not count among the e.
int RunLimit(int emptyFreeCells, int emptyColumns);

class Board {
 public:
  // A position with these columns and empty free cells and foundations.
  explicit Board(Columns columns);
  // The starting position of a deal. Precondition: IsValidDealNumber(number).
  static Board Deal(int number);
  // The position that SolverText describes; the foundations take the suits
  // in the order the text names them. "Freecells:" may list fewer than four
  // cards. None when the text is not of that form; it is not checked to be
  // one whole deck.
  static std::optional<Board> FromSolverText(std::string_view text);

  const std::vector<Card>& Column(int index) const { return columns_.at(index); }
  std::optional<Card> FreeCell(int index) const { return cells_.at(index); }
  // The top card of a foundation, none while it is empty.
  std::optional<Card> FoundationTop(int index) const;
  // The rank on top of the foundation of `suit`, 0 when none of it is home.
  int FoundationRank(Suit suit) const;

  // The card that a move from `from` would take first: a column's exposed
  // card or a free cell's card; never one from a foundation.
  std::optional<Card> MovableCard(Spot from) const;
  // The number of cards at the foot of a column that lie in sequence
  // (descending, alternating colours): the most a move could take from it.
  int RunLength(int column) const;
  // The run limit of a move to `to` on this position.
  int RunLimitTo(Spot to) const;

  // Whether a move from `from` to `to` is allowed, and if not, why. Onto a
  // column the move takes the run that ends in the exposed card and whose
  // first card goes on the target's exposed card (the other colour, one rank
  // lower); into an empty column the longest run within the limit, and at
  // most `maxCards` cards. Into a free cell or onto a foundation, one card:
  // into an empty free cell; onto a foundation an ace when it is empty,
  // otherwise the next rank of its suit.
  Refusal Check(Spot from, Spot to, int maxCards = kDeckSize) const;
  bool CanMove(Spot from, Spot to) const { return Check(from, to) == Refusal::Allowed; }
  // The number of cards the move would take; 0 when it is refused.
  int CardsMoved(Spot from, Spot to, int maxCards = kDeckSize) const;
  // A short sentence for the status line saying why the move is refused;
  // empty when it is allowed.
  std::string WhyRefused(Spot from, Spot to, int maxCards = kDeckSize) const;
  // Makes the move when Check allows it; otherwise changes nothing.
  bool Move(Spot from, Spot to, int maxCards = kDeckSize);
  // The foundation that would take the card at `from`, if any.
  std::optional<Spot> FoundationFor(Spot from) const;
  // The first free cell that holds no card, if any.
  std::optional<Spot> EmptyFreeCell() const;

  // The first card that the classic game sends home by itself, and where: an
  // ace always; a 2 once its ace is home; a card of rank R >= 3 when its own
  // foundation holds R - 1 and both foundations of the other colour hold at
  // least R - 1. Free cells are looked at before columns, each from the left.
  std::optional<std::pair<Spot, Spot>> SafeMoveHome() const;

  // Some move is allowed: a card can go to a column, a free cell or home.
  bool HasLegalMove() const;

  // All 52 cards are on the foundations.
  bool IsWon() const;

  // The position in the text form that common FreeCell solvers read, lines
  // ended by "\n": "Foundations: H-r C-r D-r S-r" with each suit's top rank
  // (0 when none), "Freecells:" followed by each of the four free cells in
  // order, " " and its card or "-" when empty, then one line per column, ":"
  // followed by " " and each card from the first dealt to the exposed one.
  std::string SolverText() const;

  // For tests of the game's end: rearranges the position so that every card
  // but the king of spades is on the foundations and that king lies alone in
  // the first column, and returns the one move that then wins.
  std::pair<Spot, Spot> ArrangeFinalMove();

 private:
  struct Plan {
    Refusal refusal = Refusal::Allowed;
    int cards = 0;   // cards the move takes when allowed
    int wanted = 0;  // for TooManyCards: the run that would fit
  };
  Plan PlanMove(Spot from, Spot to, int maxCards) const;
  bool CanPlace(Card card, Spot to) const;
  int EmptyColumns() const;
  int EmptyFreeCells() const;

  Columns columns_;
  std::array<std::optional<Card>, kFreeCells> cells_;
  std::array<std::optional<Card>, kFoundations> foundations_;
};

}  // namespace game
