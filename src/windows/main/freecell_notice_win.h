// The notice that FreeCell does not respond: it tells the user, without
// blocking the main window, until FreeCell answers again or the user closes
// it.
#pragma once

#include "window_kit/dialog_win.h"

namespace dlm::win {

class FreeCellNoticeWindow : public Dialog {
 public:
  // Shows the notice below or above the main window, leaving the keyboard
  // where it is; made on its first showing.
  void ShowBelow(HWND owner, const TwipsRect& ownerBounds, int32_t screenHeight);
  void Hide();

 protected:
  const wchar_t* Caption() const override { return L"Waiting for FreeCell"; }
  DWORD Style() const override { return kFixedDialogStyle | WS_SYSMENU; }
  SIZE ClientTwips() const override { return {4800, 1320}; }
  void OnInit() override;
  // OK and Esc close the notice; the wait goes on.
  void OnOK() override { Hide(); }
  void OnCancel() override { Hide(); }
};

}  // namespace dlm::win
