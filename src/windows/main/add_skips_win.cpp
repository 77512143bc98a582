#include "windows/main/add_skips_win.h"

#include <array>

#include "base/text_win.h"
#include "windows/help/help_win.h"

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
  PlaceBelowOrAbove(mainBounds_, screenHeight_);
  FocusItem(kIdGame);
}

void AddSkipsWindow::OnButtonClicked(int id) {
  if (id == kIdHelp) {
    AddSkipsHelpWindow help(Bounds(), screenHeight_);
    help_ = &help;
    help.RunModal(Handle());
    help_ = nullptr;
    return;
  }
  // Done closes the help window too: a screen reader can press Done while
  // the help window is open over this one.
  if (id == kIdDone && help_) help_->EndModal(IDCANCEL);
  Dialog::OnButtonClicked(id);
}

void AddSkipsWindow::OnOK() {
  // Add: the window stays open for the next number.
  std::string shown;
  if (rules_.AddTypedSkip(Narrow(ItemText(kIdGame)), shown)) SetItemText(kIdGame, Widen(shown));
  FocusItem(kIdGame);
  SendMessageW(Item(kIdGame), EM_SETSEL, 0, -1);
}

}  // namespace dlm::win
