// The "Searching" window shown while the drives are searched for FreeCell: a
// fixed dialog frame without window menu or minimize and maximize buttons,
// off the task bar, with an hourglass pointer, a "Searching for
// Freecell.exe..." label and a label holding the directory being searched.
#pragma once

#include <windows.h>

#include <string>

#include "base/gdi_win.h"
#include "freecell/search_view.h"
#include "window_kit/dialog_win.h"

namespace dlm::win {

class SearchingWindow : public Dialog, public SearchView {
 public:
  SearchingWindow() = default;
  ~SearchingWindow() override;

  // Creates the window with its client area's top left at 4770, 1845 twips,
  // shows and paints it. Does nothing when it is open already.
  void Show() override;
  // Sets the path label's text and paints the label before returning.
  void DisplayCurrentPath(const std::string& path) override;
  // Destroys the window.
  void Close() override;

  HWND PathLabel() const;

 protected:
  const wchar_t* Caption() const override { return L"Searching"; }
  DWORD Style() const override { return WS_POPUP | WS_CAPTION; }  // no window menu, no buttons
  DWORD ExStyle() const override { return WS_EX_DLGMODALFRAME; }
  SIZE ClientTwips() const override { return {2700, 1755}; }
  // The hourglass wherever the mouse is over the window.
  WindowClass Class() const override { return {L"DealminderHourglassDialog", 0, IDC_WAIT}; }
  void OnInit() override;
  // The program closes this window when the search ends; Esc and Alt+F4 do not.
  void OnCancel() override {}

 private:
  HWND ownHiddenOwner_ = nullptr;
  UniqueFont labelFont_;
  UniqueFont pathFont_;
};

}  // namespace dlm::win
