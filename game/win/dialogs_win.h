// The game's four dialogs: "Game Number", "Game Over", "FreeCell
// Statistics" and "FreeCell Options", each centred on the screen as the
// classic game's are.
#pragma once

#include <optional>

#include "game/core/options.h"
#include "game/core/session.h"
#include "window_kit/dialog_win.h"

namespace game::win {

// Dialogs of the game: fixed, modal, with a window menu, centred.
class GameDialog : public dlm::win::Dialog {
 protected:
  DWORD Style() const override { return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME; }
  // Creates the controls and centres the window in the owner's work area.
  void Lay(std::span<const dlm::win::ControlSpec> controls);
};

// Accepts 1..1000000, -1 and -2; anything else asks again with "0".
class GameNumberWindow : public GameDialog {
 public:
  explicit GameNumberWindow(int offered) : offered_(offered) {}
  int Chosen() const { return chosen_; }

 protected:
  const wchar_t* Caption() const override { return L"Game Number"; }
  SIZE ClientTwips() const override { return {3600, 1488}; }
  void OnInit() override;
  void OnOK() override;

 private:
  void SelectWholeNumber();
  int offered_;
  int chosen_ = 0;
};

class GameOverWindow : public GameDialog {
 public:
  explicit GameOverWindow(bool selectGame) { answer_.selectGame = selectGame; }
  GameOverAnswer Answer() const { return answer_; }

 protected:
  const wchar_t* Caption() const override { return L"Game Over"; }
  SIZE ClientTwips() const override { return {3600, 1776}; }
  void OnInit() override;
  // Yes, No, Esc and the close box all end it.
  void OnButtonClicked(int id) override;

 private:
  GameOverAnswer answer_;
};

// Clear empties the statistics at once.
class StatisticsWindow : public GameDialog {
 public:
  explicit StatisticsWindow(Session& session) : session_(session) {}

 protected:
  const wchar_t* Caption() const override { return L"FreeCell Statistics"; }
  SIZE ClientTwips() const override { return {4500, 2832}; }
  void OnInit() override;
  void OnButtonClicked(int id) override;

 private:
  void ShowLines();
  Session& session_;
};

class OptionsWindow : public GameDialog {
 public:
  explicit OptionsWindow(const Options& current) : options_(current) {}
  const Options& Chosen() const { return options_; }

 protected:
  const wchar_t* Caption() const override { return L"FreeCell Options"; }
  SIZE ClientTwips() const override { return {4500, 2736}; }
  void OnInit() override;
  void OnOK() override;

 private:
  Options options_;
};

}  // namespace game::win
