// The game's window as its session sees it. freecell_win.cpp implements
// this on the real window and dialogs; unit tests use a fake.
#pragma once

#include <optional>
#include <string>

#include "game/core/board.h"
#include "game/core/options.h"
#include "game/core/play.h"
#include "game/core/solver_status.h"

namespace game {

// How "Game Over" was closed: Yes or not, and its "Select game" box.
struct GameOverAnswer {
  bool playAgain = false;
  bool selectGame = false;
};

class SessionView {
 public:
  virtual ~SessionView() = default;

  virtual void SetTitle(const std::string& title) = 0;
  // The status line at the window's foot.
  virtual void SetStatus(const std::string& text) = 0;
  // The board, the choice or a dragged card changed: draw them again.
  virtual void Redraw() = 0;
  virtual void Beep() = 0;
  // A step of play was made on `before`: its cards (the player's move, then
  // each move home) travel to where the position now holds them. Not
  // called with Quick play.
  virtual void ShowMoves(const Board& before, const std::vector<MoveStep>& steps) = 0;
  // The board changed otherwise (a deal, Undo) or a card is taken up:
  // cards still travelling land at once.
  virtual void EndMoves() = 0;
  // Keeps the mouse's messages while a card is pressed.
  virtual void CaptureMouse(bool captured) = 0;

  // "Do you want to resign this game?": true for Yes.
  virtual bool AskResign() = 0;
  // "Game Number", offering `offered`: the number accepted, none when
  // cancelled. The dialog itself asks again for a number out of range.
  virtual std::optional<int> AskGameNumber(int offered) = 0;
  // Shows "Game Over" once the input being handled is done, over the board
  // in its final state; the window then calls Session::GameOver.
  virtual void ShowGameOverSoon() = 0;
  virtual GameOverAnswer AskGameOver(bool selectGame) = 0;
  // "FreeCell Statistics" over Session::StatisticsText and
  // Session::ClearStatistics; returns when closed.
  virtual void ShowStatistics() = 0;
  // "FreeCell Options": the options chosen with OK, none when cancelled.
  virtual std::optional<Options> AskOptions(const Options& current) = 0;
  // Ends the window and the program.
  virtual void Close() = 0;

  // Runs `request`'s search away from the window's thread; the answer comes
  // back through Session::Solved, and Session::SearchTakesLong hears when
  // kSlowSearchMs have passed since this call. A newer request replaces any
  // older one.
  virtual void Solve(const SearchRequest& request) = 0;
  // Nothing is to be solved now: stop any search under way.
  virtual void StopSolving() = 0;

  // While on, calls Session::DemoTick every kDemoMoveMs.
  virtual void RunDemo(bool on) = 0;
};

}  // namespace game
