/*
 * Builds the three help windows on a shared base that measures the text, grows the window to fit
 * and carries out what the paging rules ask for. Each OnInit creates the controls, then calls
 * PrepareLabel, and then shows its first page or places the window. Button clicks go to the paging
 * object, which acts back on the window through SetText and Enable.
 */
#include "windows/help/help_win.h"

#include <algorithm>
#include <array>

#include "base/message_loop_win.h"
#include "base/text_win.h"
#include "window_kit/control_ids.h"
#include "windows/help/help_texts.h"

namespace dlm::win {

namespace {

enum : int { kIdLabel = 1301, kIdPrevious, kIdNext };

// Without word wrap a line breaks just where the text has a carriage return, and an ampersand in
// the text shows as itself.
constexpr DWORD kLabelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;

// The label's 0 by 0 size is filled in when it is sized to its text.
constexpr std::array<ControlSpec, 3> kHelpLayout{{
    {ControlKind::Label, kIdLabel, L"", 120, 120, 0, 0, kLabelStyle},
    {ControlKind::Button, kIdPrevious, L"&Previous", 360, 3960, 1095, 375},
    {ControlKind::Button, kIdNext, L"&Next", 1920, 3960, 1215, 375},
}};

constexpr std::array<ControlSpec, 3> kPlayerSelectionHelpLayout{{
    {ControlKind::Label, kIdLabel, L"", 120, 120, 0, 0, kLabelStyle},
    {ControlKind::Button, kIdPrevious, L"&Previous", 600, 3720, 1095, 375},
    {ControlKind::Button, kIdNext, L"&Next", 2160, 3720, 1095, 375},
}};

constexpr std::array<ControlSpec, 1> kAddSkipsHelpLayout{{
    {ControlKind::Label, kIdLabel, L"", 240, 120, 0, 0, kLabelStyle},
}};

// A control's rectangle in its window's client area.
RECT RectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // Maps two points, the top left and bottom right corners, from screen to parent coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

constexpr ControlIds<HelpControl, 3> kControlIds{{{
    {HelpControl::Label, kIdLabel},
    {HelpControl::Previous, kIdPrevious},
    {HelpControl::Next, kIdNext},
}}};

int IdOf(HelpControl control) { return kControlIds.IdOf(control); }

}  // namespace

// Measures by putting each page into the label in turn, so the last page is left showing and a
// paged window must set its text afterwards. Call it after CreateControls and before placing the
// window, whose size may change here.
void HelpWindowBase::PrepareLabel(std::span<const std::string> pages) {
  HWND label = Item(kIdLabel);
  const RECT labelRect = RectInParent(label);
  SIZE needed{};
  for (const std::string& page : pages) {
    SetItemText(kIdLabel, Widen(page));
    SizeItemToText(kIdLabel);
    RECT sized{};
    GetClientRect(label, &sized);
    // Width and height are kept apart, as they may come from different pages: 300 by 200 and 280
    // by 240 need 300 by 240.
    needed.cx = std::max(needed.cx, sized.right);
    needed.cy = std::max(needed.cy, sized.bottom);
  }
  // The label keeps its margin on the right; the buttons keep theirs below it.
  RECT client{};
  GetClientRect(Handle(), &client);
  const int margin = labelRect.left;
  // With the label at 8, text 350 wide and a client width of 356, this is 8 + 350 + 8 - 356 = 10;
  // text that fits gives 0.
  const LONG growX = std::max(0L, labelRect.left + needed.cx + margin - client.right);
  // Without buttons, as in the Add Skips help, the text keeps its margin to the window's bottom
  // edge instead.
  LONG buttonsTop = client.bottom;
  for (int id : {kIdPrevious, kIdNext}) {
    if (Item(id)) buttonsTop = std::min(buttonsTop, RectInParent(Item(id)).top);
  }
  const LONG growY = std::max(0L, labelRect.top + needed.cy + margin - buttonsTop);
  if (growX == 0 && growY == 0) return;
  for (int id : {kIdPrevious, kIdNext}) {
    if (!Item(id)) continue;
    const RECT button = RectInParent(Item(id));
    // Buttons go down by as much as the window grows, keeping their distance from its bottom edge.
    SetWindowPos(Item(id), nullptr, button.left, button.top + growY, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame{};
  GetWindowRect(Handle(), &frame);
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left + growX,
               frame.bottom - frame.top + growY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HelpWindowBase::SetText(HelpControl control, const std::string& text) {
  SetItemText(IdOf(control), Widen(text));
  // Sized after the text is set, since the size follows from it.
  if (control == HelpControl::Label) SizeItemToText(kIdLabel);
}

void HelpWindowBase::Enable(HelpControl control, bool enabled) {
  const int id = IdOf(control);
  // A button that goes grey under the focus would leave the keyboard with
  // nothing to act on: the focus moves to the other page button.
  if (!enabled && FocusedItem() == id) FocusItem(id == kIdNext ? kIdPrevious : kIdNext);
  // Disabled last, after the focus has left. The other button must already be enabled to receive
  // it.
  EnableItem(id, enabled);
}

void HelpWindowBase::OnCancel() {
  if (IsModal()) {
    EndModal(IDCANCEL);
  } else {
    DestroyWindow(Handle());
  }
}

void HelpWindow::ShowBeside(HWND owner, const TwipsRect& ownerBounds, int32_t screenHeight) {
  // An open window skips creation and so OnInit, which is why its page stays.
  if (!IsOpen() && !CreateModeless(owner)) return;
  PlaceBeside(ownerBounds, screenHeight);
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
}

void HelpWindow::OnInit() {
  CreateControls(kHelpLayout);
  PrepareLabel(MainHelpPages());
  paging_.Load();
  FocusItem(kIdNext);
}

void HelpWindow::OnButtonClicked(int id) {
  if (id == kIdNext) paging_.NextClick();
  if (id == kIdPrevious) paging_.PreviousClick();
  HelpWindowBase::OnButtonClicked(id);
}

void PlayerSelectionHelpWindow::OnInit() {
  CreateControls(kPlayerSelectionHelpLayout);
  PrepareLabel(PlayerSelectionHelpPages());
  paging_.Activated();
  // Placed after PrepareLabel, so that the position is worked out from the final size.
  PlaceBeside(ownerBounds_, screenHeight_);
  FocusItem(kIdNext);
}

void PlayerSelectionHelpWindow::OnButtonClicked(int id) {
  if (id == kIdNext) paging_.NextClick();
  if (id == kIdPrevious) paging_.PreviousClick();
  HelpWindowBase::OnButtonClicked(id);
}

bool PlayerSelectionHelpWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) {
  // Back to the first page whenever the window becomes this program's
  // active window again; switching programs is not such a return.
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE &&
      IsOwnWindow(reinterpret_cast<HWND>(lParam))) {
    paging_.Activated();
    // A button that already has the focus keeps it.
    if (!FocusedItem()) FocusItem(kIdNext);
  }
  return false;
}

void AddSkipsHelpWindow::OnInit() {
  CreateControls(kAddSkipsHelpLayout);
  // The single page stays in the label after measuring, so no further SetText is needed.
  PrepareLabel(std::span<const std::string>(&AddSkipsHelpText(), 1));
  PlaceBeside(ownerBounds_, screenHeight_);
}

}  // namespace dlm::win
