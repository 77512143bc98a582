/*
 * Shows one small notice window that is created on first use and afterwards only hidden and shown
 * again.
 */
#include "windows/main/freecell_notice_win.h"

#include <array>

namespace dlm::win {
namespace {

enum : int { kIdText = 1201, kIdOk = IDOK };

constexpr std::array<ControlSpec, 2> kLayout{{
    {ControlKind::Label, kIdText, L"", 120, 120, 4560, 705},
    {ControlKind::DefaultButton, kIdOk, L"OK", 1920, 900, 960, 345},
}};

}  // namespace

std::wstring DealNotShownText(int deal) {
  return L"FreeCell did not show game " + std::to_wstring(deal) +
         L".\n"
         L"Dealminder has saved your current game;\n"
         L"click Restart to show it in FreeCell.";
}

void FreeCellNoticeWindow::OnInit() { CreateControls(kLayout); }

void FreeCellNoticeWindow::ShowBelow(HWND owner, const TwipsRect& ownerBounds, int32_t screenHeight,
                                     const std::wstring& text) {
  // When the window cannot be created, the call ends quietly and the next call tries again.
  if (!Handle() && !CreateModeless(owner)) return;
  // The label is laid out empty, so its text is set on every call, even while the notice is
  // visible.
  SetItemText(kIdText, text);
  // A visible notice gets the new text but is not placed again, so it stays where it is.
  if (IsWindowVisible(Handle())) return;
  PlaceBelowOrAbove(ownerBounds, screenHeight);
  // The user goes on working where they were: the notice takes no focus.
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void FreeCellNoticeWindow::Hide() {
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

}  // namespace dlm::win
