/*
 * Start replays a step's moves on a copy of the board and turns them into flights, which the other
 * methods compare with the time they are given. A landed flight stays in the list and is passed
 * over because its end has gone by; the list is emptied only by the next Start or by Stop. Places
 * are held as spots and column positions, not pixels, so Frame works out rectangles from the
 * geometry of the moment.
 */
#include "game/core/motion.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

int Lerp(int a, int b, double t) { return a + static_cast<int>(std::lround((b - a) * t)); }

// The places of the `cards` cards a move takes from `spot`, or puts on it,
// on `board` as it is then.
std::vector<Place> PlacesOf(const Board& board, Spot spot, int cards) {
  if (spot.area != Area::Column) return {Place{spot, 0, 1}};
  const size_t count = board.Column(spot.index).size();
  std::vector<Place> places;
  // With 7 cards in the column and 3 to take, k runs 4, 5, 6, deepest card first. The min keeps
  // the unsigned subtraction from wrapping when the column holds fewer.
  for (size_t k = count - std::min<size_t>(count, cards); k < count; ++k) {
    places.push_back({spot, k, count});
  }
  return places;
}

}  // namespace

Rect Place::At(const Geometry& g) const {
  switch (spot.area) {
    case Area::FreeCell: return g.TopSlot(spot.index);
    case Area::Foundation: return g.TopSlot(4 + spot.index);
    case Area::Column: break;
  }
  return g.ColumnCard(spot.index, position, count);
}

Rect Between(const Rect& from, const Rect& to, double progress) {
  const double t = std::clamp(progress, 0.0, 1.0);
  // Halfway in time, 1 - 0.5 * 0.5 = 0.75 of the way is covered.
  const double eased = 1 - (1 - t) * (1 - t);
  return {Lerp(from.left, to.left, eased), Lerp(from.top, to.top, eased),
          Lerp(from.right, to.right, eased), Lerp(from.bottom, to.bottom, eased)};
}

void Motion::Start(const Board& before, const std::vector<MoveStep>& steps, long long now) {
  flights_.clear();
  // The steps are made again on a copy, so that each card's places are
  // those of the position it left and the one it came to.
  Board board = before;
  long long start = now;
  for (const MoveStep& step : steps) {
    // Read before the move is made, while the cards still end the source column.
    const std::vector<Place> from = PlacesOf(board, step.from, step.cards);
    std::vector<Card> cards;
    for (const Place& place : from) {
      const auto card = place.spot.area == Area::Column
                            ? std::optional<Card>(board.Column(place.spot.index)[place.position])
                            : board.MovableCard(place.spot);
      if (card) cards.push_back(*card);
    }
    // A step the board refuses ends the replay; the flights already made stay.
    if (!board.Move(step.from, step.to, step.cards)) break;
    // Read after the move, so `count` includes the arrivals; the k-th card taken is paired with
    // the k-th place.
    const std::vector<Place> to = PlacesOf(board, step.to, static_cast<int>(cards.size()));
    for (size_t k = 0; k < cards.size() && k < to.size(); ++k) {
      flights_.push_back({cards[k], from[k], to[k], start, start + kTravelMs});
    }
    // With now = 1000 the first step flies from 1000 to 1150, the next from 1150 to 1300.
    start += kTravelMs;
  }
}

bool Motion::Active(long long now) const {
  return std::any_of(flights_.begin(), flights_.end(),
                     [now](const Flight& f) { return now < f.end; });
}

// Flights lie in order of start, so the first one not yet over is the card's present one. The
// pointer is into flights_ and dies with the next Start or Stop.
const Flight* Motion::Current(Card card, long long now) const {
  for (const Flight& f : flights_) {
    if (f.card == card && now < f.end) return &f;
  }
  return nullptr;
}

bool Motion::IsLast(size_t flight) const {
  for (size_t k = flight + 1; k < flights_.size(); ++k) {
    if (flights_[k].card == flights_[flight].card) return false;
  }
  return true;
}

std::vector<Sprite> Motion::Frame(const Geometry& g, long long now) const {
  std::vector<std::pair<size_t, Sprite>> resting;  // by position in their column
  std::vector<Sprite> moving;
  for (const Flight& f : flights_) {
    // A card moved to a column and then home has two flights; comparing addresses draws it once.
    if (Current(f.card, now) != &f) continue;
    if (now < f.start) {
      resting.push_back({f.from.position, {f.card, f.from.At(g)}});
    } else {
      const double progress = static_cast<double>(now - f.start) / (f.end - f.start);
      moving.push_back({f.card, Between(f.from.At(g), f.to.At(g), progress)});
    }
  }
  // A card waiting lower in a column lies over those above it.
  std::stable_sort(resting.begin(), resting.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Sprite> frame;
  for (const auto& [position, sprite] : resting) frame.push_back(sprite);
  frame.insert(frame.end(), moving.begin(), moving.end());
  return frame;
}

int Motion::Hidden(Spot spot, long long now) const {
  int hidden = 0;
  for (size_t k = 0; k < flights_.size(); ++k) {
    // A card that only passes through `spot` is not counted, since the final position does not
    // hold it there.
    if (flights_[k].to.spot == spot && now < flights_[k].end && IsLast(k)) ++hidden;
  }
  return hidden;
}

std::optional<Card> CoveredCardAt(const Board& board, const Geometry& g, Point p) {
  const auto spot = g.HitTest(p);
  if (!spot || spot->area != Area::Column) return {};
  const auto& column = board.Column(spot->index);
  const auto at = g.CardAt(spot->index, column.size(), p);
  if (!at || *at + 1 >= column.size()) return {};
  return column[*at];
}

}  // namespace game
