// Notices about FreeCell that tell the user without blocking the main
// window: that FreeCell does not respond (until it answers again), and that
// it did not show the deal asked for. Each stays until the state it tells of
// ends or the user closes it.
#pragma once

#include <string>

#include "window_kit/dialog_win.h"

namespace dlm::win {

class FreeCellNoticeWindow : public Dialog {
 public:
  explicit FreeCellNoticeWindow(const wchar_t* caption) : caption_(caption) {}

  // Shows the notice with `text` below or above the main window, leaving the
  // keyboard where it is; made on its first showing.
  void ShowBelow(HWND owner, const TwipsRect& ownerBounds, int32_t screenHeight,
                 const std::wstring& text);
  void Hide();

 protected:
  const wchar_t* Caption() const override { return caption_; }
  DWORD Style() const override { return kFixedDialogStyle | WS_SYSMENU; }
  SIZE ClientTwips() const override { return {4800, 1320}; }
  void OnInit() override;
  // OK and Esc close the notice; what it tells of goes on.
  void OnOK() override { Hide(); }
  void OnCancel() override { Hide(); }

 private:
  const wchar_t* caption_;
};

// The texts of the notices, by what they tell of.
inline constexpr wchar_t kNotRespondingCaption[] = L"Waiting for FreeCell";
inline constexpr wchar_t kNotRespondingText[] =
    L"FreeCell is not responding.\n"
    L"Dealminder keeps every change you make, and shows\n"
    L"your current game once FreeCell responds again.";
inline constexpr wchar_t kDealNotShownCaption[] = L"Game not shown";
// The deal's number, then this.
std::wstring DealNotShownText(int deal);

}  // namespace dlm::win
