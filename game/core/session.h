// A session of our FreeCell: deals started (chosen, at random, again),
// resigned and won, what each counts in the statistics, "Game Over"'s
// choices, the options, and the mouse and keys of play. The window forwards
// its input here and draws what this holds; it decides nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "game/core/choice.h"
#include "game/core/geometry.h"
#include "game/core/options.h"
#include "game/core/play.h"
#include "game/core/session_view.h"
#include "game/core/settings_store.h"
#include "game/core/solver_status.h"
#include "game/core/statistics.h"

namespace game {

// New Game and the Game Number box pick among the classic game's first deals.
constexpr int kRandomDealMax = 32000;
// The demo plays about three moves a second.
constexpr int kDemoMoveMs = 330;

// A card pressed with the mouse, which a drag takes along.
struct Press {
  Spot from;
  Point point;  // where the button went down
  Point grab;   // from the first dragged card's top left corner to the pointer
  int cards;    // the cards a drag takes: from the pressed one to the exposed one
};

class Session {
 public:
  // The statistics and options are read from `store`; `seed` starts the
  // random deals.
  Session(SessionView& view, SettingsStore& store, uint32_t seed);

  // The Game menu. Each command that would leave a deal in progress first
  // asks whether to resign it; the answer Yes counts the deal as lost.
  void NewGame();
  void SelectGame();
  void Restart();
  void Undo();
  // Ctrl+Y: makes again the move Undo took back last, with the moves home
  // that came with it; beeps when there is none.
  void Redo();
  // Exit, Alt+F4 or the close box: closes the view unless No is answered.
  void Close();
  void ShowStatistics();
  void ShowOptions();
  // After a won deal, once its board is drawn.
  void GameOver();
  // The test hook: puts every card but one home and makes the last move.
  void WinDealNow();

  // The solver's answer to request `request` (SessionView::Solve); kept
  // only while that request is the newest.
  void Solved(long long request, const Analysis& analysis);
  // Request `request`'s search has run for kSlowSearchMs.
  void SearchTakesLong(long long request);
  // Ctrl+H and Hint: shows the next move of a win, or says why none comes;
  // where the automatic search could not tell, starts the longer search.
  void AskHint();
  // Enter: plays the hint shown; nothing when none is.
  void PlayHint();
  // Input that is neither Ctrl+H nor Enter: the hint is dropped, and a
  // demo stops.
  void DropHint();
  // The hint to mark on the board.
  std::optional<Hint> ShownHint() const { return solver_.ShownHint(); }

  // Demo: plays the solution the hints follow, one move now and one each
  // DemoTick, through the same path as the player's moves, until the deal
  // is won or any key, click or command stops it (DropHint, AskHint,
  // PlayHint and the resign question stop it too). Where the solver has no
  // verdict yet, or says the position cannot be won, the line says so and
  // nothing plays. A deal the demo made a move of is not counted as won;
  // resigned, it counts as lost as any other.
  void Demo();
  void DemoTick();
  // Any key or click: the demo stops, and the line shows the position's
  // status again; the input then does what it always does.
  void StopDemo();
  bool DemoRunning() const { return demo_; }
  bool CanDemo() const { return Playing(); }

  // The position in solver text, none before the first deal.
  std::optional<std::string> SolverText() const;
  bool CanRestart() const { return play_.has_value(); }
  bool CanCopy() const { return play_.has_value(); }
  bool CanUndo() const { return Playing() && play_->CanUndo(); }
  bool CanRedo() const { return Playing() && play_->CanRedo(); }

  // The Statistics dialog's lines, as the statistics are stored now.
  StatisticsLines StatisticsText();
  void ClearStatistics();

  // Play by keys: a character typed, and Esc (which also stops a longer
  // search).
  void KeyTyped(char key);
  void Escape();
  // Play by mouse, at points of a table laid out as `g`. `dragSlack` is how
  // far the pointer moves before a press becomes a drag.
  void ButtonDown(Point point, const Geometry& g);
  void MouseMove(Point point, bool buttonDown, Point dragSlack);
  void ButtonUp(Point point, const Geometry& g);
  void DoubleClick(Point point, const Geometry& g);
  // The mouse was taken away in the middle of a press.
  void CaptureLost();

  // What the board shows.
  const Play* Current() const { return play_ ? &*play_ : nullptr; }
  std::optional<Spot> Selected() const { return choice_.Selected(); }
  // The cards being dragged, none when nothing is, and where the pointer is.
  const Press* Dragged() const { return dragging_ && press_ ? &*press_ : nullptr; }
  Point DragPoint() const { return dragPoint_; }
  const Options& CurrentOptions() const { return options_; }

 private:
  bool Playing() const { return play_ && inProgress_; }
  int RandomDeal();
  bool ConfirmResign();
  void Count(bool won);
  void EndDemo();
  void AskAndStartDeal();
  void StartDeal(int number, bool fromSelectGame);
  void Refuse(const std::string& why);
  void ShowPositionStatus();
  void HoldStatus(const std::string& text);
  void AskSolver();
  bool MakeMove(Spot from, Spot to, int maxCards = kDeckSize);
  void Follow(const ChoiceResult& result, int maxCards = kDeckSize);
  void DropChoice();
  void ForgetPress();

  SessionView& view_;
  SettingsStore& store_;
  std::mt19937 random_;
  Statistics statistics_;
  Options options_;
  std::optional<Play> play_;
  bool fromSelectGame_ = false;
  bool inProgress_ = false;
  Choice choice_;
  std::optional<Press> press_;
  bool dragging_ = false;
  Point dragPoint_;
  SolverStatus solver_;
  // The status line shows a refusal or a chosen card, which the solver's
  // answers do not overwrite.
  bool statusHeld_ = false;
  bool demo_ = false;
  bool demoPlayed_ = false;  // the demo made a move of this deal: its win is not counted
};

}  // namespace game
