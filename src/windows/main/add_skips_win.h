// The Add Skips window: enters skipped deals by number, in order.
#pragma once

#include "window_kit/dialog_win.h"
#include "windows/main/dealminder.h"

namespace dlm::win {

class AddSkipsWindow : public Dialog {
 public:
  AddSkipsWindow(Dealminder& rules, const TwipsRect& mainBounds, int32_t screenHeight)
      : rules_(rules), mainBounds_(mainBounds), screenHeight_(screenHeight) {}

 protected:
  const wchar_t* Caption() const override { return L"Add Skips"; }
  // Fixed single border without a window menu; its own task-bar entry.
  DWORD Style() const override { return WS_POPUP | WS_CAPTION | WS_BORDER; }
  DWORD ExStyle() const override { return WS_EX_APPWINDOW; }
  SIZE ClientTwips() const override { return {2280, 960}; }
  void OnInit() override;
  void OnOK() override;
  void OnButtonClicked(int id) override;

 private:
  Dealminder& rules_;
  TwipsRect mainBounds_;
  int32_t screenHeight_;
  // The help window while it is open over this one.
  Dialog* help_ = nullptr;
};

}  // namespace dlm::win
