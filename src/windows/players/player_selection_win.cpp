#include "windows/players/player_selection_win.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/gdi_win.h"
#include "base/message_loop_win.h"
#include "base/text_win.h"
#include "data/password_digest.h"
#include "window_kit/control_ids.h"
#include "windows/help/help_win.h"

namespace dlm::win {

namespace {

enum : int {
  kIdPlayerLabel = 1201,
  kIdPlayer,
  kIdCurrentPasswordLabel,
  kIdCurrentPassword,
  kIdNewPasswordLabel,
  kIdNewPassword,
  kIdConfirmNewPasswordLabel,
  kIdConfirmNewPassword,
  kIdOK = IDOK,
  kIdAdd = 1210,
  kIdEdit,
  kIdRemove,
  kIdHelp,
};

// Created in the tab order: each label just before the box it names, so
// that its Alt letter moves the focus there.
constexpr std::array<ControlSpec, 13> kLayout{{
    {ControlKind::LabelRight, kIdPlayerLabel, L"&Player:", 120, 120, 615, 255},
    {ControlKind::ComboList, kIdPlayer, L"", 840, 120, 1695, 315},
    // The password rows sit 120 twips right of where they first stood, so
    // that the longest label keeps a margin from the window's left edge.
    {ControlKind::LabelRight, kIdCurrentPasswordLabel, L"Current Pass&word:", 480, 480, 1335, 255},
    {ControlKind::PasswordEdit, kIdCurrentPassword, L"", 1920, 480, 615, 285},
    {ControlKind::LabelRight, kIdNewPasswordLabel, L"&New Password:", 600, 840, 1215, 255},
    {ControlKind::PasswordEdit, kIdNewPassword, L"", 1920, 840, 615, 285},
    {ControlKind::LabelRight, kIdConfirmNewPasswordLabel, L"&Confirm New Password:", 120, 1200,
     1695, 255},
    {ControlKind::PasswordEdit, kIdConfirmNewPassword, L"", 1920, 1200, 615, 285},
    {ControlKind::DefaultButton, kIdOK, L"&OK", 840, 1560, 975, 375},
    {ControlKind::Button, kIdAdd, L"&Add", 240, 2040, 975, 375},
    {ControlKind::Button, kIdEdit, L"&Edit", 1440, 2040, 975, 375},
    {ControlKind::Button, kIdRemove, L"&Remove", 240, 2520, 975, 375},
    {ControlKind::Button, kIdHelp, L"&Help", 1440, 2520, 975, 375},
}};

// The worker has answers waiting; the current password's focus has moved on.
constexpr UINT kPasswordAnswersMessage = WM_APP + 1;
constexpr UINT kCurrentPasswordLeftMessage = WM_APP + 2;

constexpr ControlIds<PlayerControl, 9> kControlIds{{{
    {PlayerControl::Player, kIdPlayer},
    {PlayerControl::CurrentPassword, kIdCurrentPassword},
    {PlayerControl::NewPassword, kIdNewPassword},
    {PlayerControl::ConfirmNewPassword, kIdConfirmNewPassword},
    {PlayerControl::OK, kIdOK},
    {PlayerControl::Add, kIdAdd},
    {PlayerControl::Edit, kIdEdit},
    {PlayerControl::Remove, kIdRemove},
    {PlayerControl::Help, kIdHelp},
}}};

std::optional<PlayerControl> ControlOf(int id) { return kControlIds.ControlOf(id); }
int IdOf(PlayerControl control) { return kControlIds.IdOf(control); }

}  // namespace

PlayerSelectionWindow::PlayerSelectionWindow(const TwipsRect& mainBounds, int32_t screenHeight)
    : mainBounds_(mainBounds),
      screenHeight_(screenHeight),
      worker_(
          PasswordMatchesUnlessStopped,
          [](std::string_view password) { return MakePasswordDigest(password); },
          [this] {
            if (HWND window = answersTo_.load()) {
              PostMessageW(window, kPasswordAnswersMessage, 0, 0);
            }
          },
          // While a password is awaited the windows still paint (and
          // nothing else: no input is handled before the answer).
          [] { DispatchPendingMessages(PendingMessages::kPaintOnly); }) {}

void PlayerSelectionWindow::OnInit() {
  answersTo_ = Handle();
  CreateControls(kLayout);
  UseProgramIcon();
  // The boxes show a star for each character, whichever look the controls have.
  for (int id : {kIdCurrentPassword, kIdNewPassword, kIdConfirmNewPassword}) {
    SendMessageW(Item(id), EM_SETPASSWORDCHAR, L'*', 0);
    // Longer would only make every check slower.
    SendMessageW(Item(id), EM_LIMITTEXT, kMaxPasswordLength, 0);
  }
  rules_->Load();
  PlaceBeside(mainBounds_, screenHeight_);
  FocusItem(kIdPlayer);
}

void PlayerSelectionWindow::OnCommand(int id, int code, HWND control) {
  if (id == kIdCurrentPassword || id == kIdNewPassword || id == kIdConfirmNewPassword) {
    OnPasswordBox(id, code);
    return;
  }
  if (code == BN_CLICKED) ApplyCurrentPasswordLeft();
  if (id != kIdPlayer) {
    Dialog::OnCommand(id, code, control);
    return;
  }
  switch (code) {
    case CBN_SETFOCUS: rules_->PlayerGotFocus(); break;
    // Sent while the key or click that moves the selection is handled, so
    // the controls follow before the next input. A closed drop-down may
    // have put the selection back; the rules ignore a look without a change.
    case CBN_SELCHANGE:
    case CBN_CLOSEUP: rules_->PlayerSelectionChanged(); break;
    case CBN_KILLFOCUS: rules_->PlayerLostFocus(); break;
    default: break;
  }
}

void PlayerSelectionWindow::OnButtonClicked(int id) {
  switch (id) {
    case kIdOK:
      if (rules_->OKClick()) EndModal(IDOK);
      break;
    case kIdAdd: rules_->AddClick(); break;
    case kIdEdit: rules_->EditClick(); break;
    case kIdRemove: rules_->RemoveClick(); break;
    case kIdHelp: ShowHelp(); break;
    default: Dialog::OnButtonClicked(id); break;  // Cancel: Esc, Alt+F4
  }
}

void PlayerSelectionWindow::OnPasswordBox(int id, int code) {
  if (code == EN_SETFOCUS) {
    if (id == kIdCurrentPassword) {
      currentPasswordLeft_ = false;  // back before the leaving was decided: no leaving
      rules_->CurrentPasswordGotFocus();
    }
    if (id == kIdNewPassword) rules_->NewPasswordGotFocus();
    if (id == kIdConfirmNewPassword) rules_->ConfirmNewPasswordGotFocus();
  } else if (code == EN_CHANGE) {
    if (id == kIdCurrentPassword) rules_->CurrentPasswordChanged();
    if (id == kIdNewPassword) rules_->NewPasswordChanged();
    if (id == kIdConfirmNewPassword) rules_->ConfirmNewPasswordChanged();
  } else if (code == EN_KILLFOCUS) {
    if (id == kIdCurrentPassword) {
      // The control that receives the focus has it only after this returns.
      currentPasswordLeft_ = true;
      PostMessageW(Handle(), kCurrentPasswordLeftMessage, 0, 0);
    }
    if (id == kIdNewPassword) rules_->NewPasswordLostFocus();
    if (id == kIdConfirmNewPassword) rules_->ConfirmNewPasswordLostFocus();
  }
}

void PlayerSelectionWindow::ApplyCurrentPasswordLeft() {
  if (!currentPasswordLeft_) return;
  currentPasswordLeft_ = false;
  const HWND focus = GetFocus();
  std::optional<PlayerControl> to;
  if (focus && IsChild(Handle(), focus)) to = ControlOf(GetDlgCtrlID(focus));
  rules_->CurrentPasswordLostFocus(to);
}

bool PlayerSelectionWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) {
  if (message == kCurrentPasswordLeftMessage) {
    ApplyCurrentPasswordLeft();
    return true;
  }
  if (message == kPasswordAnswersMessage) {
    for (const PasswordAnswer& answer : worker_.TakeAnswers()) {
      if (answer.isDigest) {
        rules_->DigestMade(answer.ticket, answer.digest);
      } else {
        rules_->PasswordChecked(answer.ticket, answer.matches);
      }
    }
    return true;
  }
  if (message == WM_DESTROY) {
    // Nothing confirmed is lost, however the window goes.
    rules_->FinishPendingDigest();
    answersTo_ = nullptr;
    return false;
  }
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
    // On opening, and when a box or window of this program closes over it.
    if (!activated_ || IsOwnWindow(reinterpret_cast<HWND>(lParam))) {
      activated_ = true;
      rules_->Activated();
    }
  }
  return false;  // the dialog manager still puts the focus back
}

ComboBox PlayerSelectionWindow::PlayerList() const { return ComboBox(Item(kIdPlayer)); }

void PlayerSelectionWindow::ShowHelp() {
  PlayerSelectionHelpWindow help(Bounds(), screenHeight_);
  help.RunModal(Handle());
}

void PlayerSelectionWindow::FocusNextAfter(int id) {
  HWND next = GetNextDlgTabItem(Handle(), Item(id), FALSE);
  if (next && next != Item(id)) FocusItem(GetDlgCtrlID(next));
}

std::string PlayerSelectionWindow::Text(PlayerControl control) {
  return Narrow(ItemText(IdOf(control)));
}

void PlayerSelectionWindow::SetText(PlayerControl control, const std::string& text) {
  SetItemText(IdOf(control), Widen(text));
}

void PlayerSelectionWindow::Show(PlayerControl control, bool shown) {
  const int id = IdOf(control);
  const bool focused = FocusedItem() == id;
  ShowItem(id, shown);
  if (!shown && focused) FocusNextAfter(id);
}

bool PlayerSelectionWindow::IsShown(PlayerControl control) { return IsItemShown(IdOf(control)); }

void PlayerSelectionWindow::Enable(PlayerControl control, bool enabled) {
  const int id = IdOf(control);
  const bool focused = FocusedItem() == id;  // read first: disabling drops the focus
  EnableItem(id, enabled);
  if (!enabled && focused) FocusNextAfter(id);
}

bool PlayerSelectionWindow::IsEnabled(PlayerControl control) {
  return IsItemEnabled(IdOf(control));
}

void PlayerSelectionWindow::Focus(PlayerControl control) { FocusItem(IdOf(control)); }

void PlayerSelectionWindow::ClearPlayerList() { PlayerList().Clear(); }

void PlayerSelectionWindow::AddPlayerListEntry(const std::string& name) {
  PlayerList().Add(Widen(name));
  FitListDropDown();
}

void PlayerSelectionWindow::FitListDropDown() {
  const HWND list = Item(kIdPlayer);
  int widest = 0;
  {
    const WindowDc dc(list);
    const Selection useFont(dc.get(), WindowFont(list));
    const ComboBox combo(list);
    for (int position = 0; position < combo.Count(); ++position) {
      widest = std::max<int>(widest, TextExtent(dc.get(), combo.Entry(position)).cx);
    }
  }
  // The entries' margins and a scroll bar beside them; never narrower than
  // the list itself.
  const int width = widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL) + 8;
  SendMessageW(list, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void PlayerSelectionWindow::ReplacePlayerListEntry(int position, const std::string& name) {
  const ComboBox list = PlayerList();
  const bool selected = list.Selected() == position;
  list.Remove(position);
  list.Insert(position, Widen(name));
  if (selected) list.Select(position);
  FitListDropDown();
}

void PlayerSelectionWindow::RemovePlayerListEntry(int position) { PlayerList().Remove(position); }

void PlayerSelectionWindow::SelectPlayerListEntry(int position) { PlayerList().Select(position); }

int PlayerSelectionWindow::SelectedPlayerListEntry() { return PlayerList().Selected(); }

int PlayerSelectionWindow::PlayerListCount() { return PlayerList().Count(); }

std::string PlayerSelectionWindow::PlayerListEntry(int position) {
  return Narrow(PlayerList().Entry(position));
}

SecretText PlayerSelectionWindow::PasswordText(PlayerControl box) {
  std::wstring text = ItemText(IdOf(box));
  SecretText bytes = SecretUtf8(text);
  WipeWide(text);
  return bytes;
}

void PlayerSelectionWindow::SetPasswordText(PlayerControl box, std::string_view text) {
  std::wstring wide = FromUtf8(text);
  SetItemText(IdOf(box), wide);
  WipeWide(wide);
}

int PlayerSelectionWindow::PasswordLength(PlayerControl box) {
  return GetWindowTextLengthW(Item(IdOf(box)));
}

void PlayerSelectionWindow::ShowBusy(bool busy) {
  if (busy) {
    cursorBeforeBusy_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  } else {
    SetCursor(cursorBeforeBusy_ ? cursorBeforeBusy_ : LoadCursorW(nullptr, IDC_ARROW));
  }
}

}  // namespace dlm::win
