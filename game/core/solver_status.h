// What the status line says about the solver's findings while a deal is
// played, and the hint's lifecycle: portable rules that the game session
// calls on each change of position, each answer of the solver and each key
// or click.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/analysis.h"
#include "game/core/board.h"

namespace game {

class SolverStatus {
 public:
  // A deal started: its first position, not yet solved.
  void DealStarted();
  // The player's move (with the moves home after it) made `position`. When
  // that move was the hint just taken, the solution it came from goes on
  // (FollowPlan): the new position is answered at once.
  void Moved(const Board& position);
  // Undo went back one step; what was known of that position still holds.
  void Undone();

  // Numbers the positions as they come and go; an answer counts only for
  // the number that is current (a SolverWorker request).
  long long PositionId() const { return positionId_; }
  // The current position has had no answer yet: ask the solver.
  bool NeedsSolving() const;
  // The solver's answer for position `positionId`; ignored when that
  // position is no longer current.
  void Solved(long long positionId, const Analysis& analysis);
  Verdict CurrentVerdict() const;

  // Ctrl+H: shows the hint, or waits for the solver's answer and shows it
  // then. When no hint can come, the line says why.
  void HintAsked();
  // The hint being shown, for marking on the board.
  std::optional<Hint> ShownHint() const;
  // Enter: the hint shown, to be played as the player's move (then Moved);
  // the hint is dropped. None when no hint is shown (Enter then does
  // nothing).
  std::optional<Hint> TakeHint();
  // Any other key or click drops the hint and a waiting hint request.
  void OtherInput();

  // The status line's text about the solver for `position` (the current
  // one): the hint shown; otherwise why no hint comes, when it was just
  // asked; otherwise the verdict, with the Undos back to the last position
  // that can be won when this one cannot. Empty when there is nothing to
  // say (the search was capped or is still running).
  std::string Text(const Board& position) const;

  // The number of Undos back to the last position that can be won, when
  // the current one cannot be won; none otherwise.
  std::optional<int> UndosToWinnable() const;

 private:
  struct Entry {
    bool answered = false;
    Analysis analysis;
  };
  enum class HintState { None, Waiting, Shown, Unavailable };
  void NewPosition();
  const Entry& Current() const { return history_.back(); }

  std::vector<Entry> history_ = {Entry{}};  // one per step since the deal
  long long positionId_ = 0;
  HintState hint_ = HintState::None;
  bool hintTaken_ = false;  // the next move is the hint's
};

// The status line's verdict sentences.
inline constexpr const char* kDealCanBeWon = "This deal can be won.";
inline constexpr const char* kDealCannotBeWon = "This deal cannot be won.";
inline constexpr const char* kPositionCanBeWon = "This position can be won.";
inline constexpr const char* kPositionCannotBeWon = "This position cannot be won.";
inline constexpr const char* kNoHintLost = "No hint: this position cannot be won.";
inline constexpr const char* kNoHintUnknown = "No hint: the solver found no way to win.";

}  // namespace game
