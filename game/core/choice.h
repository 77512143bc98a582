// Choosing a move in two steps, by keys or clicks: the first choice names
// the source (shown selected), the second the target.
#pragma once

#include <optional>
#include <string>

#include "game/core/board.h"

namespace game {

// What a key or click points at: a place, the first empty free cell, or the
// foundation the chosen card belongs on.
struct Aim {
  enum class Kind { Place, EmptyFreeCell, Home };
  Kind kind = Kind::Place;
  Spot spot;
};

// The keys of keyboard play: '1'..'8' the columns, 'a'..'d' (either case)
// the free cells, '0' the first empty free cell, '9' and 'h' (either case)
// the foundation. None for any other key.
std::optional<Aim> AimForKey(char key);

struct ChoiceResult {
  enum class Kind { Selected, Dropped, Move, Refused };
  Kind kind = Kind::Dropped;
  Spot from;        // Selected, Move: the source
  Spot to;          // Move: the target
  std::string why;  // Refused: why, for the status line
};

class Choice {
 public:
  // With nothing selected, `aim` names a source holding a card: it becomes
  // the selection; the first empty free cell and the foundation are only
  // targets. With a source selected, `aim` names the target: the result is
  // the move to make, and the selection is dropped in every case; choosing
  // the source again only drops it.
  ChoiceResult Pick(Aim aim, const Board& board);
  std::optional<Spot> Selected() const { return selected_; }
  void Drop() { selected_.reset(); }

 private:
  std::optional<Spot> selected_;
};

}  // namespace game
