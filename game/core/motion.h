// Moves that glide. The position changes at once; only the picture follows:
// which cards travel, in which order, when each leaves and lands, where each
// is at a given time, and which cards of the board stay hidden until they
// land. Times are milliseconds of any clock that only goes forward, given
// by the caller, so the window passes its clock and the tests their own.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/core/board.h"
#include "game/core/geometry.h"
#include "game/core/play.h"

namespace game {

// How long a card or a run travels from its place to its target. The moves
// home that follow a move travel one after another, each for as long.
constexpr int kTravelMs = 150;

// Where a card lies on the table, in the terms the geometry lays it out.
struct Place {
  Spot spot;
  size_t position = 0;  // in a column: from the first dealt card
  size_t count = 1;     // in a column: the cards it holds at the time

  // Its rectangle on a table laid out as `g` (the table's size now).
  Rect At(const Geometry& g) const;
  friend bool operator==(const Place&, const Place&) = default;
};

// One card's travel.
struct Flight {
  Card card;
  Place from;
  Place to;
  long long start = 0;  // leaves `from`; until then it rests there
  long long end = 0;    // lands on `to`
};

// A card to draw over the board.
struct Sprite {
  Card card;
  Rect rect;
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// Where a travelling card is between its two places: eased, so that it
// leaves fast and settles softly. `progress` 0 is `from`, 1 is `to`.
Rect Between(const Rect& from, const Rect& to, double progress);

class Motion {
 public:
  // The cards of a step of play made on `before` (the player's move, then
  // each move home, as Play::Move made them) travel from `now` on: the
  // player's cards together for kTravelMs, then each move home in turn.
  // Cards still travelling from an earlier step land at once.
  void Start(const Board& before, const std::vector<MoveStep>& steps, long long now);
  // Every card lands at once (a new deal, Undo, Restart).
  void Stop() { flights_.clear(); }

  // Some card has yet to land at `now`.
  bool Active(long long now) const;
  const std::vector<Flight>& Flights() const { return flights_; }

  // The cards to draw over the board at `now`, in drawing order: those
  // resting where they wait to leave, then those on their way.
  std::vector<Sprite> Frame(const Geometry& g, long long now) const;
  // How many cards at the end of `spot` in the position after the step are
  // not drawn there yet at `now`, because they have still to land on it:
  // the place shows what lies under them.
  int Hidden(Spot spot, long long now) const;

 private:
  // The flight a card is in or waits for at `now`; none once it has landed.
  const Flight* Current(Card card, long long now) const;
  // The last flight of each card: where the position holds it now.
  bool IsLast(size_t flight) const;

  std::vector<Flight> flights_;
};

// The card under `p` that the right button shows whole: a card of a column
// covered by another, none for an exposed card or anywhere else.
std::optional<Card> CoveredCardAt(const Board& board, const Geometry& g, Point p);

}  // namespace game
