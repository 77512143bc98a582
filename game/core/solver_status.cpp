#include "game/core/solver_status.h"

namespace game {

void SolverStatus::NewPosition() {
  ++positionId_;
  hint_ = HintState::None;
  hintTaken_ = false;
}

void SolverStatus::DealStarted() {
  history_.assign(1, Entry{});
  NewPosition();
}

void SolverStatus::Moved(const Board& position) {
  Entry entry;
  const auto& plan = Current().analysis.plan;
  if (hintTaken_ && !plan.empty()) {
    if (auto followed = FollowPlan(position, std::span(plan).subspan(1))) {
      entry = Entry{true, std::move(*followed)};
    }
  }
  history_.push_back(std::move(entry));
  NewPosition();
}

void SolverStatus::Undone() {
  if (history_.size() > 1) history_.pop_back();
  NewPosition();
}

bool SolverStatus::NeedsSolving() const { return !Current().answered; }

Verdict SolverStatus::CurrentVerdict() const { return Current().analysis.verdict; }

void SolverStatus::Solved(long long positionId, const Analysis& analysis) {
  if (positionId != positionId_ || analysis.stopped) return;
  history_.back() = Entry{true, analysis};
  if (hint_ == HintState::Waiting) HintAsked();
}

void SolverStatus::HintAsked() {
  const Entry& entry = Current();
  if (entry.analysis.hint) {
    hint_ = HintState::Shown;
  } else {
    hint_ = entry.answered ? HintState::Unavailable : HintState::Waiting;
  }
}

std::optional<Hint> SolverStatus::ShownHint() const {
  if (hint_ != HintState::Shown) return std::nullopt;
  return Current().analysis.hint;
}

std::optional<Hint> SolverStatus::TakeHint() {
  const auto hint = ShownHint();
  hint_ = HintState::None;
  hintTaken_ = hint.has_value();
  return hint;
}

void SolverStatus::OtherInput() {
  hint_ = HintState::None;
  hintTaken_ = false;
}

std::optional<int> SolverStatus::UndosToWinnable() const {
  if (CurrentVerdict() != Verdict::Unwinnable) return std::nullopt;
  for (size_t step = history_.size() - 1; step-- > 0;) {
    if (history_[step].analysis.verdict == Verdict::Winnable) {
      return static_cast<int>(history_.size() - 1 - step);
    }
  }
  return std::nullopt;
}

std::string SolverStatus::Text(const Board& position) const {
  if (const auto hint = ShownHint()) return HintText(position, *hint);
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
  return hint_ == HintState::Unavailable ? kNoHintUnknown : std::string();
}

}  // namespace game
