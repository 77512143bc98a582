// Our FreeCell's window and stored values without a desktop: what the
// session showed and asked, answered from scripted replies, and values in
// memory that several sessions can share, as copies of the game share the
// registry; and a session over them, as the session's tests drive it.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/motion.h"
#include "game/core/session.h"
#include "game/core/session_view.h"
#include "game/core/settings_store.h"

namespace game::testing {

class FakeStore : public SettingsStore {
 public:
  std::map<std::string, uint32_t, std::less<>> values;
  int exclusiveRuns = 0;
  bool inside = false;

  std::optional<uint32_t> Read(std::string_view name) override {
    const auto found = values.find(name);
    if (found == values.end()) return {};
    return found->second;
  }
  void Write(std::string_view name, uint32_t value) override { values[std::string(name)] = value; }
  void Exclusively(const std::function<void()>& change) override {
    ++exclusiveRuns;
    inside = true;
    change();
    inside = false;
  }
};

class FakeSessionView : public SessionView {
 public:
  std::string title = "FreeCell";
  std::string status;
  int redraws = 0;
  int beeps = 0;
  bool captured = false;
  bool closed = false;
  int gameOverPending = 0;
  std::vector<std::string> asked;  // the dialogs and questions shown, in order
  // Scripted replies, taken in order; with none left: No, Cancel, No.
  std::deque<bool> resignAnswers;
  std::deque<std::optional<int>> gameNumberAnswers;
  std::deque<GameOverAnswer> gameOverAnswers;
  std::optional<Options> optionsAnswer;
  int offeredNumber = 0;
  bool offeredSelectGame = false;
  std::function<void()> onStatistics;

  void SetTitle(const std::string& text) override { title = text; }
  void SetStatus(const std::string& text) override { status = text; }
  void Redraw() override { ++redraws; }
  void ShowMoves(const Board& before, const std::vector<MoveStep>& steps) override {
    shownSteps.push_back(steps);
    motion.Start(before, steps, now);
  }
  void EndMoves() override { motion.Stop(); }
  void Beep() override { ++beeps; }
  void CaptureMouse(bool on) override { captured = on; }
  bool AskResign() override { return Take(resignAnswers, "resign", false); }
  std::optional<int> AskGameNumber(int offered) override {
    offeredNumber = offered;
    return Take(gameNumberAnswers, "game number", std::optional<int>{});
  }
  void ShowGameOverSoon() override { ++gameOverPending; }
  GameOverAnswer AskGameOver(bool selectGame) override {
    offeredSelectGame = selectGame;
    return Take(gameOverAnswers, "game over", GameOverAnswer{});
  }
  void ShowStatistics() override {
    asked.push_back("statistics");
    if (onStatistics) onStatistics();
  }
  std::optional<Options> AskOptions(const Options&) override {
    asked.push_back("options");
    return optionsAnswer;
  }
  void Close() override { closed = true; }
  void Solve(const SearchRequest& request) override { solving = request; }
  void StopSolving() override { solving.reset(); }
  void RunDemo(bool on) override { demoTicking = on; }

  // The search asked for and not stopped since.
  std::optional<SearchRequest> solving;
  // The demo's tick runs.
  bool demoTicking = false;
  // The cards travelling, on a clock the test moves; each step shown.
  long long now = 0;
  Motion motion;
  std::vector<std::vector<MoveStep>> shownSteps;

 private:
  template <class T>
  T Take(std::deque<T>& answers, const char* what, T none) {
    asked.push_back(what);
    if (answers.empty()) return none;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// The deal the window's title shows, 0 for none.
inline int ShownDeal(const FakeSessionView& view) {
  const std::string prefix = "FreeCell Game #";
  if (view.title.rfind(prefix, 0) != 0) return 0;
  return std::stoi(view.title.substr(prefix.size()));
}

// A session over a fake window and store.
struct SessionFixture {
  FakeStore store;
  FakeSessionView view;
  Session session{view, store, 7};

  // Deals `deal` through "Game Number", resigning the deal in progress.
  void Select(int deal) {
    if (session.Current() && !session.Current()->IsWon()) view.resignAnswers.push_back(true);
    view.gameNumberAnswers.push_back(deal);
    session.SelectGame();
    EXPECT_EQ(ShownDeal(view), deal);
  }
  void Type(const std::string& keys) {
    for (char key : keys) session.KeyTyped(key);
  }
  // The position shown, in solver text.
  std::string Position() const { return session.Current()->Position().SolverText(); }
};

}  // namespace game::testing
