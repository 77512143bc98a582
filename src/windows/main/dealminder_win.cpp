#include "windows/main/dealminder_win.h"

#include <commctrl.h>

#include <array>

#include "base/message_loop_win.h"
#include "base/text_win.h"
#include "window_kit/control_ids.h"
#include "windows/help/about_win.h"
#include "windows/main/add_skips_win.h"
#include "windows/players/player_selection_win.h"

namespace dlm::win {

namespace {

enum : int {
  kIdPlayer = 1001,
  kIdHelp,
  kIdGameLabel,
  kIdGame,
  kIdAbout,
  kIdNext,
  kIdSkip,
  kIdRestart,
  kIdSkipped,
  kIdSkips,
  kIdPlay,
  kIdDelete,
  kIdAdd,
  kIdLine1,
};

// Created in the tab order, which is not the reading order.
constexpr std::array<ControlSpec, 14> kLayout{{
    {ControlKind::Button, kIdPlayer, L"&Player - Anonymous", 120, 120, 1695, 375},
    {ControlKind::Label, kIdGameLabel, L"&Game:", 120, 600, 615, 255},
    {ControlKind::Edit, kIdGame, L"Game", 840, 600, 975, 285},
    {ControlKind::Button, kIdNext, L"&Next", 120, 1080, 735, 375},
    {ControlKind::Button, kIdSkip, L"&Skip", 960, 1080, 735, 375},
    {ControlKind::Button, kIdHelp, L"&Help", 1920, 120, 615, 375},
    {ControlKind::Button, kIdAbout, L"A&bout", 1920, 600, 615, 375},
    {ControlKind::Button, kIdRestart, L"&Restart", 1800, 1080, 735, 375},
    {ControlKind::LabelCenter, kIdSkipped, L"S&kipped Games:", 120, 1680, 1335, 255},
    {ControlKind::ComboEdit, kIdSkips, L"Skips", 1560, 1680, 975, 315},
    {ControlKind::Button, kIdPlay, L"Pla&y", 120, 2040, 735, 375},
    {ControlKind::Button, kIdDelete, L"&Delete", 1800, 2040, 735, 375},
    {ControlKind::Button, kIdAdd, L"&Add", 960, 2040, 735, 375},
    {ControlKind::Line, kIdLine1, L"", 120, 1560, 2400, 45},
}};

constexpr UINT kGameLostFocusMessage = WM_APP + 1;
constexpr UINT_PTR kGameBoxTimer = 1;
constexpr UINT kGameBoxTimerMs = 50;
// While FreeCell does not respond, it is asked again this often.
constexpr UINT_PTR kFreeCellTimer = 2;
constexpr UINT kFreeCellTimerMs = 1000;

constexpr ControlIds<MainControl, 13> kControlIds{{{
    {MainControl::Player, kIdPlayer},
    {MainControl::Help, kIdHelp},
    {MainControl::GameLabel, kIdGameLabel},
    {MainControl::Game, kIdGame},
    {MainControl::About, kIdAbout},
    {MainControl::Next, kIdNext},
    {MainControl::Skip, kIdSkip},
    {MainControl::Restart, kIdRestart},
    {MainControl::Skipped, kIdSkipped},
    {MainControl::Skips, kIdSkips},
    {MainControl::Play, kIdPlay},
    {MainControl::Delete, kIdDelete},
    {MainControl::Add, kIdAdd},
}}};

int IdOf(MainControl control) { return kControlIds.IdOf(control); }

// The left button is down, or its release is still waiting in the queue
// (a click typed all at once arrives as one burst).
bool MouseClickInProgress() {
  if (GetKeyState(VK_LBUTTON) < 0) return true;
  MSG pending;
  return PeekMessageW(&pending, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD) !=
         FALSE;
}

}  // namespace

void DealminderWindow::OnInit() {
  CreateControls(kLayout);
  UseProgramIcon();
  SetWindowSubclass(Item(kIdGame), GameBoxProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void DealminderWindow::Start() {
  rules_->Load();
  if (closed_) return;  // ended from outside during the locked start
  ShowWindow(Handle(), SW_SHOWNORMAL);
  FocusItem(kIdPlayer);
  rules_->WindowRestored();
}

void DealminderWindow::ApplyPendingGameBox() {
  if (!gameLostFocusPending_) return;
  gameLostFocusPending_ = false;
  rules_->GameLostFocus();
}

void DealminderWindow::OnCommand(int id, int code, HWND /*control*/) {
  // While the window closes, the Enter meant for FreeCell's resign question
  // lands here when FreeCell has closed without asking: no button may act
  // on it (Player would open a window that keeps the program alive).
  if (code != BN_CLICKED || closing_) return;
  // A button reached by its Alt letter straight from the Game box: the typed
  // deal applies before the button's own action.
  ApplyPendingGameBox();
  switch (id) {
    case kIdPlayer: rules_->PlayerClick(); break;
    case kIdNext: rules_->NextClick(); break;
    case kIdRestart: rules_->RestartClick(); break;
    case kIdSkip: rules_->SkipClick(); break;
    case kIdPlay: rules_->PlayClick(); break;
    case kIdDelete: rules_->DeleteClick(); break;
    case kIdAdd: rules_->AddClick(); break;
    case kIdHelp: ShowHelp(); break;
    case kIdAbout: ShowAbout(); break;
    default: break;  // Esc (IDCANCEL) does not close the main window
  }
}

bool DealminderWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  // First, so that a close is known as such to later starts before its
  // handler runs (it yields to other messages while FreeCell closes).
  LRESULT answer = 0;
  if (instance_ && instance_->HandleMessage(Handle(), message, wParam, lParam, answer)) {
    result = answer;
    return true;
  }
  switch (message) {
    case WM_TIMER:
      if (wParam == kFreeCellTimer) {
        // A modal window of ours is open (Player Selection may show a
        // player not yet confirmed): the check waits until it has closed.
        if (IsWindowEnabled(Handle()) && !closing_) rules_->FreeCellCheck();
        result = 0;
        return true;
      }
      if (wParam != kGameBoxTimer) return false;
      [[fallthrough]];
    case kGameLostFocusMessage:
      // The Game box lost the focus to a button being clicked: applying the
      // deal now would activate FreeCell under the pressed mouse button and
      // swallow the click. The click applies it first (OnCommand); without a
      // click, it applies once the button is up.
      if (gameLostFocusPending_ && MouseClickInProgress()) {
        SetTimer(Handle(), kGameBoxTimer, kGameBoxTimerMs, nullptr);
      } else {
        KillTimer(Handle(), kGameBoxTimer);
        ApplyPendingGameBox();
      }
      result = 0;
      return true;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED && !minimized_) {
        minimized_ = true;
        rules_->WindowMinimized();
      } else if (wParam == SIZE_RESTORED && minimized_) {
        minimized_ = false;
        rules_->WindowRestored();
      }
      return false;
    case WM_CLOSE:
      closing_ = true;
      // Closed from outside while Player Selection is open: only what its
      // OK confirmed counts, not the player highlighted there.
      if (openSelection_) openSelection_->Abandon();
      rules_->Unload();
      // The program ends here: no handler of this window runs after this.
      closed_ = true;
      DestroyWindow(Handle());
      PostQuitMessage(0);
      result = 0;
      return true;
    default: return false;
  }
}

void DealminderWindow::ShowHelp() { help_.ShowBeside(Handle(), Bounds(), rules_->ScreenHeight()); }

void DealminderWindow::ShowAbout() {
  AboutWindow about;
  about.RunModal(Handle());
}

void DealminderWindow::SetWaitingForFreeCell(bool waiting) {
  if (waiting) {
    freeCellNotice_.ShowBelow(Handle(), Bounds(), rules_->ScreenHeight(), kNotRespondingText);
    SetTimer(Handle(), kFreeCellTimer, kFreeCellTimerMs, nullptr);
  } else {
    KillTimer(Handle(), kFreeCellTimer);
    freeCellNotice_.Hide();
  }
}

void DealminderWindow::SetDealNotShown(std::optional<int16_t> deal) {
  if (deal) {
    dealNotice_.ShowBelow(Handle(), Bounds(), rules_->ScreenHeight(), DealNotShownText(*deal));
  } else {
    dealNotice_.Hide();
  }
}

void DealminderWindow::ShowAddSkips() {
  AddSkipsWindow addSkips(*rules_, Bounds(), rules_->ScreenHeight());
  addSkips.RunModal(Handle());
}

bool DealminderWindow::ShowPlayerSelection() {
  PlayerSelectionWindow window(Bounds(), rules_->ScreenHeight());
  PlayerSelection selection = rules_->MakePlayerSelection(window, window.Checker());
  window.Attach(selection);
  openSelection_ = &selection;
  window.RunModal(Handle());
  openSelection_ = nullptr;
  return !closing_;
}

LRESULT CALLBACK DealminderWindow::GameBoxProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR selfData) {
  auto* self = reinterpret_cast<DealminderWindow*>(selfData);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter belongs to the box, not to the dialog manager.
      if (lParam && reinterpret_cast<MSG*>(lParam)->wParam == VK_RETURN) {
        return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTMESSAGE;
      }
      break;
    case WM_CHAR:
      if (wParam == '\r') {
        self->rules_->GameEnterPressed();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (IsOwnWindow(reinterpret_cast<HWND>(wParam))) self->rules_->GameGotFocus();
      break;
    case WM_KILLFOCUS:
      // Applied once the focus has settled: the rules activate FreeCell.
      if (IsOwnWindow(reinterpret_cast<HWND>(wParam)) && !self->closed_) {
        self->gameLostFocusPending_ = true;
        PostMessageW(self->Handle(), kGameLostFocusMessage, 0, 0);
      }
      break;
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, GameBoxProc, 0); break;
    default: break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

HWND DealminderWindow::ControlHandle(MainControl control) const { return Item(IdOf(control)); }
ComboBox DealminderWindow::SkipsBox() const { return ComboBox(Item(kIdSkips)); }

std::string DealminderWindow::Text(MainControl control) { return Narrow(ItemText(IdOf(control))); }

void DealminderWindow::SetText(MainControl control, const std::string& text) {
  // A long player name ends in an ellipsis instead of showing only its middle.
  if (control == MainControl::Player) {
    SetItemTextFitted(kIdPlayer, Widen(text));
    return;
  }
  SetItemText(IdOf(control), Widen(text));
}

void DealminderWindow::Enable(MainControl control, bool enabled) {
  EnableItem(IdOf(control), enabled);
}

bool DealminderWindow::IsEnabled(MainControl control) { return IsItemEnabled(IdOf(control)); }

void DealminderWindow::Focus(MainControl control) { FocusItem(IdOf(control)); }

void DealminderWindow::ClearSkipList() { SkipsBox().Clear(); }

void DealminderWindow::AddSkipListEntry(const std::string& text) { SkipsBox().Add(Widen(text)); }

void DealminderWindow::RemoveSkipListEntry(int position) { SkipsBox().Remove(position); }

void DealminderWindow::SelectSkipListEntry(int position) { SkipsBox().Select(position); }

int DealminderWindow::SelectedSkipListEntry() { return SkipsBox().Selected(); }

int DealminderWindow::SkipListCount() { return SkipsBox().Count(); }

std::string DealminderWindow::SkipListEntry(int position) {
  return Narrow(SkipsBox().Entry(position));
}

TwipsRect DealminderWindow::Bounds() { return Dialog::Bounds(); }

void DealminderWindow::MoveTo(int32_t left, int32_t top) { Dialog::MoveTo(left, top); }

bool DealminderWindow::IsMinimized() { return IsIconic(Handle()) != FALSE; }

void DealminderWindow::Restore() { ShowWindow(Handle(), SW_RESTORE); }

}  // namespace dlm::win
