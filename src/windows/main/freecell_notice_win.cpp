#include "windows/main/freecell_notice_win.h"

#include <array>

namespace dlm::win {
namespace {

enum : int { kIdText = 1201, kIdOk = IDOK };

constexpr std::array<ControlSpec, 2> kLayout{{
    {ControlKind::Label, kIdText,
     L"FreeCell is not responding.\n"
     L"Dealminder keeps every change you make, and shows\n"
     L"your current game once FreeCell responds again.",
     120, 120, 4560, 705},
    {ControlKind::DefaultButton, kIdOk, L"OK", 1920, 900, 960, 345},
}};

}  // namespace

void FreeCellNoticeWindow::OnInit() { CreateControls(kLayout); }

void FreeCellNoticeWindow::ShowBelow(HWND owner, const TwipsRect& ownerBounds,
                                     int32_t screenHeight) {
  if (!Handle() && !CreateModeless(owner)) return;
  if (IsWindowVisible(Handle())) return;
  PlaceBelowOrAbove(ownerBounds, screenHeight);
  // The user goes on working where they were: the notice takes no focus.
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void FreeCellNoticeWindow::Hide() {
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

}  // namespace dlm::win
