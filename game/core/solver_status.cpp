/*
 * Keeps one entry per step of play, each with its position and what the searches found, and turns
 * the newest entry into the status line's text. StartSearch and HintAsked hand out numbered
 * requests, Solved files the answer under the step it was asked for, and Text reads the result. At
 * most one request counts at a time. A change of position drops it, so a step number held in
 * running_ always fits history_, which never becomes empty.
 */
#include "game/core/solver_status.h"

namespace game {

// Clears only what belongs to the position on show; answers stay in the entries. Callers change
// history_ and read hintTaken_ first, since this resets it.
void SolverStatus::NewPosition() {
  running_.reset();
  slow_ = false;
  hint_ = HintState::None;
  hintTaken_ = false;
}

void SolverStatus::DealStarted(const Board& position) {
  history_.assign(1, Entry(position));
  undone_.clear();
  NewPosition();
}

void SolverStatus::Moved(const Board& position) {
  // Must come before the new entry is added: RunsOnCurrent compares with the last step, and the
  // mark belongs to the position being left.
  if (RunsOnCurrent(Search::Longer)) history_.back().longer = Longer::Stopped;
  Entry entry(position);
  const auto& plan = Current().analysis.plan;
  if (hintTaken_ && !plan.empty()) {
    // The plan's first step is the move just played, so only the rest is followed. `plan` refers
    // into history_, so it is used before push_back, which may reallocate.
    if (auto followed = FollowPlan(position, std::span(plan).subspan(1))) {
      entry.answered = true;
      entry.analysis = std::move(*followed);
    }
  }
  history_.push_back(std::move(entry));
  undone_.clear();
  NewPosition();
}

void SolverStatus::Undone() {
  if (RunsOnCurrent(Search::Longer)) history_.back().longer = Longer::Stopped;
  // The deal's first position stays, because Current() needs an entry.
  if (history_.size() > 1) {
    undone_.push_back(std::move(history_.back()));
    history_.pop_back();
  }
  NewPosition();
}

void SolverStatus::Redone() {
  if (RunsOnCurrent(Search::Longer)) history_.back().longer = Longer::Stopped;
  if (!undone_.empty()) {
    history_.push_back(std::move(undone_.back()));
    undone_.pop_back();
  }
  NewPosition();
}

SearchRequest SolverStatus::Start(size_t step, Search search) {
  // Numbers keep rising across deals, so a late answer to a dropped request never matches a newer
  // one.
  running_ = Running{++lastRequest_, step, search};
  return SearchRequest{lastRequest_, history_[step].position, search};
}

bool SolverStatus::RunsOnCurrent(Search search) const {
  return running_ && running_->step == CurrentStep() && running_->search == search;
}

std::optional<SearchRequest> SolverStatus::StartSearch() {
  if (running_) return std::nullopt;
  const size_t current = CurrentStep();
  if (!Current().answered) return Start(current, Search::Automatic);
  if (CurrentVerdict() != Verdict::Unwinnable) return std::nullopt;
  // Visits the steps before the current one, newest first: from step 3 it looks at 2, 1, 0. Each
  // call starts one search, so the gaps are filled over several calls.
  for (size_t step = current; step-- > 0;) {
    const Entry& entry = history_[step];
    if (!entry.answered) return Start(step, Search::Automatic);
    if (entry.analysis.verdict == Verdict::Winnable) break;
  }
  return std::nullopt;
}

Verdict SolverStatus::CurrentVerdict() const { return Current().analysis.verdict; }

bool SolverStatus::Solved(long long request, const Analysis& analysis) {
  if (!running_ || request != running_->id || analysis.stopped) return false;
  const Running done = *running_;
  running_.reset();
  Entry& entry = history_[done.step];
  if (done.search == Search::Longer && analysis.verdict == Verdict::Unknown) {
    // The earlier analysis stays; Capped keeps HintAsked from starting the same search again.
    entry.longer = Longer::Capped;
  } else {
    entry.answered = true;
    entry.analysis = analysis;
  }
  if (done.step == CurrentStep() && hint_ == HintState::Waiting) {
    if (entry.analysis.hint) {
      hint_ = HintState::Shown;
    } else if (done.search == Search::Automatic && entry.analysis.verdict == Verdict::Unwinnable) {
      hint_ = HintState::Unavailable;
    } else {
      // A win without a move left, or what the searches could not tell:
      // the line says so itself.
      hint_ = HintState::None;
    }
  }
  return true;
}

bool SolverStatus::SearchTakesLong(long long request) {
  if (slow_ || !running_ || running_->id != request || !RunsOnCurrent(Search::Automatic)) {
    return false;
  }
  slow_ = true;
  return true;
}

std::optional<SearchRequest> SolverStatus::HintAsked() {
  const Entry& entry = Current();
  if (entry.analysis.hint) {
    hint_ = HintState::Shown;
    return std::nullopt;
  }
  // No request is returned here: the hint waits for an answer that Solved will bring.
  if (!entry.answered || RunsOnCurrent(Search::Longer)) {
    hint_ = HintState::Waiting;
    return std::nullopt;
  }
  if (entry.analysis.verdict == Verdict::Unknown && entry.longer != Longer::Capped) {
    hint_ = HintState::Waiting;
    return Start(CurrentStep(), Search::Longer);
  }
  hint_ = HintState::Unavailable;
  return std::nullopt;
}

bool SolverStatus::StopLongerSearch() {
  if (!RunsOnCurrent(Search::Longer)) return false;
  history_.back().longer = Longer::Stopped;
  // With no request running, Solved ignores an answer that still arrives.
  running_.reset();
  hint_ = HintState::None;
  return true;
}

std::optional<Hint> SolverStatus::ShownHint() const {
  if (hint_ != HintState::Shown) return std::nullopt;
  return Current().analysis.hint;
}

std::optional<Hint> SolverStatus::TakeHint() {
  const auto hint = ShownHint();
  if (hint) hint_ = HintState::None;
  // Tells Moved whether the next move follows the plan; a waiting hint is left alone.
  hintTaken_ = hint.has_value();
  return hint;
}

void SolverStatus::OtherInput() {
  hint_ = HintState::None;
  hintTaken_ = false;
}

std::optional<Hint> SolverStatus::TakePlannedMove() {
  // Unlike TakeHint, this needs no hint on show.
  const auto move = Current().analysis.hint;
  hint_ = HintState::None;
  hintTaken_ = move.has_value();
  return move;
}

std::optional<int> SolverStatus::UndosToWinnable() const {
  if (CurrentVerdict() != Verdict::Unwinnable) return std::nullopt;
  for (size_t step = CurrentStep(); step-- > 0;) {
    const Entry& entry = history_[step];
    if (!entry.answered) return std::nullopt;
    if (entry.analysis.verdict == Verdict::Winnable) {
      // At step 5 with step 3 winnable this gives 2. A step answered Unknown in between is passed
      // over, while an unanswered one ends the count with none.
      return static_cast<int>(CurrentStep() - step);
    }
  }
  return std::nullopt;
}

std::string SolverStatus::Text() const {
  const Entry& entry = Current();
  if (const auto hint = ShownHint()) return HintText(entry.position, *hint);
  if (RunsOnCurrent(Search::Longer)) return kSearchingLonger;
  if (!entry.answered) {
    if (hint_ == HintState::Waiting) return kLookingForHint;
    return slow_ ? kLookingForWin : "";
  }
  const bool first = history_.size() == 1;
  switch (CurrentVerdict()) {
    case Verdict::Winnable:  // without a hint only when won already
      return first ? kDealCanBeWon : kPositionCanBeWon;
    case Verdict::Unwinnable: {
      if (hint_ == HintState::Unavailable) return kNoHintLost;
      std::string text = first ? kDealCannotBeWon : kPositionCannotBeWon;
      if (const auto undos = UndosToWinnable()) {
        text += " Undo " + std::to_string(*undos) + (*undos == 1 ? " move" : " moves") +
                " to get back to one that can.";
      }
      return text;
    }
    case Verdict::Unknown: break;
  }
  // Reached only with an Unknown verdict; HintAsked sets Unavailable here once the longer search
  // was capped.
  if (hint_ == HintState::Unavailable) return kNoHintUnknown;
  const std::string untold = std::string("solver could not tell whether this ") +
                             (first ? "deal" : "position") + " can be won.";
  switch (entry.longer) {
    case Longer::NotAsked: return "The " + untold + " Press Ctrl+H to search longer.";
    case Longer::Stopped:
      return "Search stopped: the " + untold + " Press Ctrl+H to search longer.";
    case Longer::Capped: return "The longer search reached its limit: the " + untold;
  }
  return {};
}

}  // namespace game
