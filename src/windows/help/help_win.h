// The three help windows on the Win32 desktop. Each shows its text in one
// label that sizes itself to the text; the paged ones leave their paging to
// the rules in help_pages.h.
#pragma once

#include <span>
#include <string>

#include "window_kit/dialog_win.h"
#include "windows/help/help_pages.h"

namespace dlm::win {

// The label and, where there are pages, the Previous and Next buttons.
class HelpWindowBase : public Dialog, public HelpView {
 public:
  // HelpView
  void SetText(HelpControl control, const std::string& text) override;
  void Enable(HelpControl control, bool enabled) override;

 protected:
  // Makes room for the longest of the pages where the font needs more than
  // the window's own size.
  void PrepareLabel(std::span<const std::string> pages);
  // The help windows close from their title bar and with Esc.
  void OnCancel() override;
};

// The main window's help: modeless, four pages, beside the main window.
class HelpWindow : public HelpWindowBase {
 public:
  HelpWindow() : paging_(*this) {}

  // Opens the window beside its owner, or, when it is open, places it there
  // again and brings it to the front on the page it shows.
  void ShowBeside(HWND owner, const TwipsRect& ownerBounds, int32_t screenHeight);
  bool IsOpen() const { return Handle() != nullptr; }

 protected:
  const wchar_t* Caption() const override { return L"Help - Dealminder"; }
  DWORD Style() const override { return kFixedSingleStyle; }
  SIZE OuterTwips() const override { return {5400, 4800}; }
  void OnInit() override;
  void OnButtonClicked(int id) override;

 private:
  MainHelpPaging paging_;
};

// The Player Selection window's help: modal, two pages.
class PlayerSelectionHelpWindow : public HelpWindowBase {
 public:
  PlayerSelectionHelpWindow(const TwipsRect& ownerBounds, int32_t screenHeight)
      : paging_(*this), ownerBounds_(ownerBounds), screenHeight_(screenHeight) {}

 protected:
  const wchar_t* Caption() const override { return L"Player Selection Help"; }
  DWORD Style() const override { return kFixedDialogStyle | WS_SYSMENU; }
  SIZE OuterTwips() const override { return {3975, 4525}; }
  void OnInit() override;
  void OnButtonClicked(int id) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  PlayerSelectionHelpPaging paging_;
  TwipsRect ownerBounds_;
  int32_t screenHeight_;
};

// The Add Skips window's help: modal, one page.
class AddSkipsHelpWindow : public HelpWindowBase {
 public:
  AddSkipsHelpWindow(const TwipsRect& ownerBounds, int32_t screenHeight)
      : ownerBounds_(ownerBounds), screenHeight_(screenHeight) {}

 protected:
  const wchar_t* Caption() const override { return L"Add Skips Help"; }
  DWORD Style() const override { return kFixedDialogStyle | WS_SYSMENU; }
  SIZE OuterTwips() const override { return {4200, 2700}; }
  void OnInit() override;

 private:
  TwipsRect ownerBounds_;
  int32_t screenHeight_;
};

}  // namespace dlm::win
