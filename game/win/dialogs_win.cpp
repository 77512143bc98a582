#include "game/win/dialogs_win.h"

#include <array>
#include <string>

#include "base/text_win.h"
#include "game/core/deal.h"
#include "game/win/resource.h"

namespace game::win {

namespace {

using dlm::win::ControlKind;
using dlm::win::ControlSpec;
using dlm::win::Narrow;
using dlm::win::Widen;

constexpr int kNoId = -1;

// Each table in tab order, in twips.
constexpr std::array<ControlSpec, 5> kGameNumberLayout{{
    {ControlKind::Label, kNoId, L"Select a game number", 225, 192, 2025, 216},
    {ControlKind::Label, kNoId, L"from 1 to 1000000", 225, 432, 2025, 216},
    {ControlKind::Edit, IDC_NUMBER, L"", 225, 816, 1800, 312},
    {ControlKind::DefaultButton, IDOK, L"OK", 2340, 192, 1080, 336},
    {ControlKind::Button, IDCANCEL, L"Cancel", 2340, 624, 1080, 336},
}};

constexpr std::array<ControlSpec, 5> kGameOverLayout{{
    {ControlKind::DefaultButton, IDYES, L"&Yes", 450, 864, 1125, 336},
    {ControlKind::Button, IDNO, L"&No", 2025, 864, 1125, 336},
    {ControlKind::CheckBox, IDC_SELECTGAME, L"&Select game", 450, 1344, 2250, 240},
    {ControlKind::LabelCenter, kNoId, L"Congratulations, you win!", 225, 192, 3150, 216},
    {ControlKind::LabelCenter, kNoId, L"Do you want to play again?", 225, 480, 3150, 216},
}};

constexpr std::array<ControlSpec, 10> kStatisticsLayout{{
    {ControlKind::Label, kNoId, L"This session:", 225, 240, 1125, 216},
    {ControlKind::Label, IDC_SESSION, L"", 1395, 240, 2925, 216},
    {ControlKind::Label, kNoId, L"Total:", 225, 576, 1125, 216},
    {ControlKind::Label, IDC_TOTAL, L"", 1395, 576, 2925, 216},
    {ControlKind::Label, kNoId, L"Streaks:", 225, 1008, 1125, 216},
    {ControlKind::Label, IDC_WINSTREAK, L"", 1395, 1008, 2925, 216},
    {ControlKind::Label, IDC_LOSSSTREAK, L"", 1395, 1248, 2925, 216},
    {ControlKind::Label, IDC_CURRENT, L"", 1395, 1488, 2925, 216},
    {ControlKind::DefaultButton, IDOK, L"OK", 900, 2256, 1125, 336},
    {ControlKind::Button, IDC_CLEAR, L"&Clear", 2475, 2256, 1125, 336},
}};

constexpr std::array<ControlSpec, 7> kOptionsLayout{{
    {ControlKind::CheckBox, IDC_MESSAGES, L"&Messages on refused moves", 225, 240, 4050, 240},
    {ControlKind::CheckBox, IDC_QUICKPLAY, L"&Quick play (no animation)", 225, 576, 4050, 240},
    {ControlKind::GroupBox, kNoId, L"A double-click sends a card", 225, 1008, 4050, 960},
    {ControlKind::RadioButton, IDC_DOUBLECLICKHOME, L"&Home", 450, 1296, 3600, 240,
     WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, IDC_DOUBLECLICKCELL, L"To a &free cell", 450, 1584, 3600, 240},
    {ControlKind::DefaultButton, IDOK, L"OK", 900, 2208, 1125, 336, WS_GROUP},
    {ControlKind::Button, IDCANCEL, L"Cancel", 2475, 2208, 1125, 336},
}};

void Check(HWND button, bool checked) {
  SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

void GameDialog::Lay(std::span<const ControlSpec> controls) {
  CreateControls(controls);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  HWND owner = GetWindow(Handle(), GW_OWNER);
  if (!GetMonitorInfoW(MonitorFromWindow(owner ? owner : Handle(), MONITOR_DEFAULTTOPRIMARY),
                       &monitor)) {
    return;
  }
  RECT frame{};
  GetWindowRect(Handle(), &frame);
  const RECT& work = monitor.rcWork;
  SetWindowPos(Handle(), nullptr,
               work.left + (work.right - work.left - (frame.right - frame.left)) / 2,
               work.top + (work.bottom - work.top - (frame.bottom - frame.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GameNumberWindow::OnInit() {
  Lay(kGameNumberLayout);
  SendMessageW(Item(IDC_NUMBER), EM_LIMITTEXT, 16, 0);
  SetItemText(IDC_NUMBER, std::to_wstring(offered_));
  SelectWholeNumber();
}

void GameNumberWindow::SelectWholeNumber() {
  FocusItem(IDC_NUMBER);
  SendMessageW(Item(IDC_NUMBER), EM_SETSEL, 0, -1);
}

void GameNumberWindow::OnOK() {
  if (const auto number = ParseDealNumber(Narrow(ItemText(IDC_NUMBER)))) {
    chosen_ = *number;
    EndModal(IDOK);
    return;
  }
  // The box asks again, holding 0 ready to be typed over.
  SetItemText(IDC_NUMBER, L"0");
  SelectWholeNumber();
}

void GameOverWindow::OnInit() {
  Lay(kGameOverLayout);
  SendMessageW(Handle(), DM_SETDEFID, IDYES, 0);
  Check(Item(IDC_SELECTGAME), answer_.selectGame);
  FocusItem(IDYES);
}

void GameOverWindow::OnButtonClicked(int id) {
  if (id != IDYES && id != IDNO && id != IDCANCEL) return;
  answer_.playAgain = id == IDYES;
  answer_.selectGame = IsChecked(Item(IDC_SELECTGAME));
  EndModal(id);
}

void StatisticsWindow::OnInit() {
  Lay(kStatisticsLayout);
  ShowLines();
  FocusItem(IDOK);
}

void StatisticsWindow::ShowLines() {
  const StatisticsLines lines = session_.StatisticsText();
  SetItemText(IDC_SESSION, Widen(lines.session));
  SetItemText(IDC_TOTAL, Widen(lines.total));
  SetItemText(IDC_WINSTREAK, Widen(lines.wins));
  SetItemText(IDC_LOSSSTREAK, Widen(lines.losses));
  SetItemText(IDC_CURRENT, Widen(lines.current));
}

void StatisticsWindow::OnButtonClicked(int id) {
  if (id == IDC_CLEAR) {
    session_.ClearStatistics();
    ShowLines();
    return;
  }
  GameDialog::OnButtonClicked(id);
}

void OptionsWindow::OnInit() {
  Lay(kOptionsLayout);
  Check(Item(IDC_MESSAGES), options_.refusalMessages);
  Check(Item(IDC_QUICKPLAY), options_.quickPlay);
  Check(Item(IDC_DOUBLECLICKHOME), !options_.doubleClickToFreeCell);
  Check(Item(IDC_DOUBLECLICKCELL), options_.doubleClickToFreeCell);
  FocusItem(IDC_MESSAGES);
}

void OptionsWindow::OnOK() {
  options_.refusalMessages = IsChecked(Item(IDC_MESSAGES));
  options_.quickPlay = IsChecked(Item(IDC_QUICKPLAY));
  options_.doubleClickToFreeCell = IsChecked(Item(IDC_DOUBLECLICKCELL));
  EndModal(IDOK);
}

}  // namespace game::win
