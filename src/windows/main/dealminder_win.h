// The main window on the Win32 desktop: its controls and the events it
// forwards to the rules in dealminder.h.
#pragma once

#include <windows.h>

#include <memory>

#include "desk/single_instance_win.h"
#include "window_kit/combo_box_win.h"
#include "window_kit/dialog_win.h"
#include "windows/help/help_win.h"
#include "windows/main/dealminder.h"
#include "windows/main/freecell_notice_win.h"
#include "windows/main/main_view.h"

namespace dlm::win {

class DealminderWindow : public Dialog, public MainView {
 public:
  DealminderWindow() = default;

  // Creates the window hidden and wires it to the rules; Start runs the load
  // handler and shows it.
  void Attach(Dealminder& rules) { rules_ = &rules; }
  // The window answers later starts of the program through `instance`.
  void AnswerLaterStarts(SingleInstance& instance) { instance_ = &instance; }
  void Start();

  // MainView
  std::string Text(MainControl control) override;
  void SetText(MainControl control, const std::string& text) override;
  void Enable(MainControl control, bool enabled) override;
  bool IsEnabled(MainControl control) override;
  void Focus(MainControl control) override;
  void ClearSkipList() override;
  void AddSkipListEntry(const std::string& text) override;
  void RemoveSkipListEntry(int position) override;
  void SelectSkipListEntry(int position) override;
  int SelectedSkipListEntry() override;
  int SkipListCount() override;
  std::string SkipListEntry(int position) override;
  TwipsRect Bounds() override;
  void MoveTo(int32_t left, int32_t top) override;
  bool IsMinimized() override;
  void Restore() override;
  void SetWaitingForFreeCell(bool waiting) override;
  void SetDealNotShown(std::optional<int16_t> deal) override;
  void ShowAddSkips() override;
  bool ShowPlayerSelection() override;

 protected:
  const wchar_t* Caption() const override { return L"Dealminder"; }
  DWORD Style() const override { return kFixedSingleStyle; }
  DWORD ExStyle() const override { return WS_EX_APPWINDOW; }
  SIZE ClientTwips() const override { return {2625, 2505}; }
  void OnInit() override;
  void OnCommand(int id, int code, HWND control) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  static LRESULT CALLBACK GameBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
  HWND ControlHandle(MainControl control) const;
  ComboBox SkipsBox() const;
  void ApplyPendingGameBox();
  void ShowHelp();
  void ShowAbout();

  Dealminder* rules_ = nullptr;
  SingleInstance* instance_ = nullptr;
  HelpWindow help_;  // modeless: open while the user goes on working
  FreeCellNoticeWindow freeCellNotice_{kNotRespondingCaption};  // modeless as well
  FreeCellNoticeWindow dealNotice_{kDealNotShownCaption};
  bool gameLostFocusPending_ = false;
  bool minimized_ = false;
  bool closing_ = false;  // the close handler has begun
  // The rules of the Player Selection window while it is open.
  PlayerSelection* openSelection_ = nullptr;
  bool closed_ = false;
};

}  // namespace dlm::win
