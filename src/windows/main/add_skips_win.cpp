#include "windows/main/add_skips_win.h"

#include <array>

#include "windows/common/placement.h"

namespace dlm::win {

namespace {

enum : int { kIdLabel1 = 1101, kIdGame, kIdAdd = IDOK, kIdDone = IDCANCEL, kIdHelp = 1104 };

constexpr std::array<ControlSpec, 5> kLayout{{
    {ControlKind::LabelRight, kIdLabel1, L"S&kipped Game:", 120, 120, 1095, 255},
    {ControlKind::Edit, kIdGame, L"", 1320, 120, 855, 285},
    {ControlKind::DefaultButton, kIdAdd, L"&Add", 120, 480, 615, 375},
    {ControlKind::Button, kIdDone, L"&Done", 840, 480, 615, 375},
    {ControlKind::Button, kIdHelp, L"&Help", 1560, 480, 615, 375},
}};

}  // namespace

void AddSkipsWindow::OnInit() {
  CreateControls(kLayout);
  RECT rect{};
  GetWindowRect(Handle(), &rect);
  TwipsRect size{0, 0, PixelsToTwips(rect.right - rect.left, Dpi()),
                 PixelsToTwips(rect.bottom - rect.top, Dpi())};
  TwipsRect placed = PlaceBelowOrAbove(mainBounds_, size, screenHeight_);
  SetWindowPos(Handle(), nullptr, TwipsToPixels(placed.left, Dpi()), TwipsToPixels(placed.top, Dpi()),
               0, 0, SWP_NOSIZE | SWP_NOZORDER);
  FocusItem(kIdGame);
}

void AddSkipsWindow::OnCommand(int id, int code, HWND) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case kIdAdd: {
      std::string shown;
      if (rules_.AddSkipsAdd(Narrow(ItemText(kIdGame)), shown)) SetItemText(kIdGame, Widen(shown));
      FocusItem(kIdGame);
      SendMessageW(Item(kIdGame), EM_SETSEL, 0, -1);
      break;
    }
    case kIdDone:
      EndModal(IDCANCEL);
      break;
    default:
      break;
  }
}

}  // namespace dlm::win
