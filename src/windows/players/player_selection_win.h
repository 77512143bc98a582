// The Player Selection window on the Win32 desktop: its controls, and the
// events it forwards to the rules in player_selection.h. It opens beside the
// main window, modal over it, and closes only by OK.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "window_kit/combo_box_win.h"
#include "window_kit/dialog_win.h"
#include "window_kit/placement.h"
#include "windows/players/password_checker.h"
#include "windows/players/player_selection.h"
#include "windows/players/player_selection_view.h"

namespace dlm::win {

class PlayerSelectionWindow : public Dialog, public PlayerSelectionView {
 public:
  // `mainBounds` is the main window's outer rectangle, which this window
  // opens beside.
  PlayerSelectionWindow(const TwipsRect& mainBounds, int32_t screenHeight);

  // The rules that the window's events go to; attached before RunModal.
  void Attach(PlayerSelection& rules) { rules_ = &rules; }
  // Checks the window's passwords and makes their digests on a worker
  // thread, whose answers come back to the window as messages.
  PasswordChecker& Checker() { return worker_; }

  // PlayerSelectionView
  std::string Text(PlayerControl control) override;
  void SetText(PlayerControl control, const std::string& text) override;
  void Show(PlayerControl control, bool shown) override;
  bool IsShown(PlayerControl control) override;
  void Enable(PlayerControl control, bool enabled) override;
  bool IsEnabled(PlayerControl control) override;
  void Focus(PlayerControl control) override;
  void ClearPlayerList() override;
  void AddPlayerListEntry(const std::string& name) override;
  void ReplacePlayerListEntry(int position, const std::string& name) override;
  void RemovePlayerListEntry(int position) override;
  void SelectPlayerListEntry(int position) override;
  int SelectedPlayerListEntry() override;
  int PlayerListCount() override;
  std::string PlayerListEntry(int position) override;
  SecretText PasswordText(PlayerControl box) override;
  void SetPasswordText(PlayerControl box, std::string_view text) override;
  int PasswordLength(PlayerControl box) override;
  void ShowBusy(bool busy) override;

 protected:
  const wchar_t* Caption() const override { return L"Player Selection"; }
  // A fixed dialog frame without a window menu or minimize and maximize
  // boxes; its own task-bar entry.
  DWORD Style() const override { return kFixedDialogStyle; }
  DWORD ExStyle() const override { return WS_EX_APPWINDOW; }
  SIZE ClientTwips() const override { return {2625, 2955}; }
  void OnInit() override;
  void OnCommand(int id, int code, HWND control) override;
  void OnButtonClicked(int id) override;
  // Only OK closes the window: Esc and Alt+F4 do nothing.
  void OnCancel() override {}
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  ComboBox PlayerList() const;
  // Widens the list's drop-down to its longest name.
  void FitListDropDown();
  // A control hidden or disabled while it holds the focus hands it to the
  // next one in tab order, so that the keyboard keeps working.
  void FocusNextAfter(int id);
  void OnPasswordBox(int id, int code);
  // Current Password's focus lost is decided once the focus has settled on
  // the control that receives it (a button's Alt letter settles it first).
  void ApplyCurrentPasswordLeft();
  void ShowHelp();

  PlayerSelection* rules_ = nullptr;
  bool currentPasswordLeft_ = false;
  HCURSOR cursorBeforeBusy_ = nullptr;
  // Where the worker posts that answers wait; null before the window exists
  // and after it is gone.
  std::atomic<HWND> answersTo_{nullptr};
  TwipsRect mainBounds_;
  int32_t screenHeight_;
  bool activated_ = false;  // the window's first activation, its opening, has come
  PasswordWorker worker_;   // last: its thread stops before the rest goes
};

}  // namespace dlm::win
