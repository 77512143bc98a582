// What the status line says about the solver's findings while a deal is
// played, which search runs when, and the hint's lifecycle: portable rules
// that the game session calls on each change of position, each answer of
// the solver and each key or click.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/analysis.h"
#include "game/core/board.h"

namespace game {

// A search for the window to run (SessionView::Solve): its number, the
// position and how far it goes.
struct SearchRequest {
  long long id;
  Board position;
  Search search;
};

class SolverStatus {
 public:
  // A deal started: its first position, not yet solved.
  void DealStarted(const Board& position);
  // The player's move (with the moves home after it) made `position`. When
  // that move was the hint just taken, the solution it came from goes on
  // (FollowPlan): the new position is answered at once. A longer search of
  // the position left counts as stopped.
  void Moved(const Board& position);
  // Undo went back one step; what was known of that position still holds,
  // and so does what was known of the one left, for Redo.
  void Undone();
  // Redo made again the step Undo took back last: what was known of its
  // position comes back with it.
  void Redone();

  // The automatic search to start now, when no search runs: the current
  // position's when it has had no answer; otherwise, when it cannot be won,
  // the newest earlier position never answered since the last one that can,
  // so that the Undos back to that one can be counted. None when there is
  // nothing to solve. Only the newest request's answer counts.
  std::optional<SearchRequest> StartSearch();
  // The solver's answer to request `request`; false (and ignored) when that
  // request is no longer the one running.
  bool Solved(long long request, const Analysis& analysis);
  // The request's search has run for kSlowSearchMs without an answer: true
  // when the line changes (only the current position's automatic search
  // says so).
  bool SearchTakesLong(long long request);
  Verdict CurrentVerdict() const;

  // Ctrl+H: shows the hint, or waits for the running search's answer and
  // shows it then. On a position the automatic search could not tell, the
  // longer search to start (the hint shows when it finds a win). When no
  // hint can come, the line says why.
  std::optional<SearchRequest> HintAsked();
  // Esc: stops the longer search; true when one ran (the window then stops
  // it). The line says it was stopped.
  bool StopLongerSearch();
  // The hint being shown, for marking on the board.
  std::optional<Hint> ShownHint() const;
  // Enter: the hint shown, to be played as the player's move (then Moved);
  // the hint is dropped. None when no hint is shown: Enter then does
  // nothing, and a hint asked for and not yet come still comes.
  std::optional<Hint> TakeHint();
  // Any other key or click drops the hint and a waiting hint request (a
  // longer search goes on).
  void OtherInput();
  // The demo: whether the current position has its answer, and the next
  // move of the solution known for it, to be played as the player's move
  // (then Moved) so that the solution goes on without a new search; none
  // when no solution is known. A hint shown is dropped.
  bool CurrentAnswered() const { return Current().answered; }
  std::optional<Hint> TakePlannedMove();

  // The status line's text about the solver for the current position: the
  // hint shown; the longer search running; the hint or the answer looked
  // for; why no hint comes, when it was just asked; otherwise the verdict,
  // with the Undos back to the last position that can be won when this one
  // cannot, or what the searches could not tell. Empty while the automatic
  // search has run for less than kSlowSearchMs.
  std::string Text() const;

  // The number of Undos back to the last position that can be won, when
  // the current one cannot be won and every position since that one has
  // been answered; none otherwise.
  std::optional<int> UndosToWinnable() const;

 private:
  enum class Longer { NotAsked, Stopped, Capped };
  struct Entry {
    explicit Entry(Board at) : position(std::move(at)) {}
    Board position;
    bool answered = false;
    Analysis analysis;
    Longer longer = Longer::NotAsked;  // what the last longer search found
  };
  struct Running {
    long long id;
    size_t step;
    Search search;
  };
  enum class HintState { None, Waiting, Shown, Unavailable };
  void NewPosition();
  SearchRequest Start(size_t step, Search search);
  size_t CurrentStep() const { return history_.size() - 1; }
  const Entry& Current() const { return history_.back(); }
  bool RunsOnCurrent(Search search) const;

  std::vector<Entry> history_ = {Entry(Board(Columns{}))};  // one per step since the deal
  // One per step Undo took back, the last one undone last, for Redo.
  std::vector<Entry> undone_;
  std::optional<Running> running_;
  long long lastRequest_ = 0;
  bool slow_ = false;  // the current position's automatic search runs long
  HintState hint_ = HintState::None;
  bool hintTaken_ = false;  // the next move is the hint's
};

// How long the automatic search of a position runs before the line says so.
inline constexpr int kSlowSearchMs = 500;

// The status line's fixed sentences; those that name "this deal" or "this
// position" are made by the rules.
inline constexpr const char* kDealCanBeWon = "This deal can be won.";
inline constexpr const char* kDealCannotBeWon = "This deal cannot be won.";
inline constexpr const char* kPositionCanBeWon = "This position can be won.";
inline constexpr const char* kPositionCannotBeWon = "This position cannot be won.";
inline constexpr const char* kNoHintLost = "No hint: this position cannot be won.";
inline constexpr const char* kNoHintUnknown = "No hint: the solver found no way to win.";
inline constexpr const char* kLookingForWin = "Looking for a way to win\u2026";
inline constexpr const char* kLookingForHint = "Looking for a hint\u2026";
inline constexpr const char* kSearchingLonger = "Searching longer\u2026 Esc stops it.";

}  // namespace game
