#include "freecell/searching_window_win.h"

#include <array>

#include "base/text_win.h"

namespace dlm::win {
namespace {

enum : int { kIdSearchingLabel = 1, kIdPathLabel };

// No prefix: a path may hold "&". Edit-control wrapping breaks a long path
// without blanks instead of cutting it off.
constexpr DWORD kPlainText = SS_NOPREFIX | SS_EDITCONTROL;

constexpr std::array<ControlSpec, 2> kLayout{{
    {ControlKind::Label, kIdSearchingLabel, L"Searching for Freecell.exe...", 480, 120, 1575, 615,
     kPlainText},
    {ControlKind::Label, kIdPathLabel, L"", 0, 840, 2655, 855, kPlainText},
}};

constexpr POINT kClientTopLeft{4770, 1845};

}  // namespace

SearchingWindow::~SearchingWindow() { Close(); }

void SearchingWindow::Show() {
  if (Handle()) return;
  // A hidden owner of its own: an owned window is what keeps it off the
  // task bar.
  ownHiddenOwner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  if (!CreateModeless(ownHiddenOwner_)) {
    Close();
    return;
  }
  ShowWindow(Handle(), SW_SHOW);
  UpdateWindow(Handle());
}

void SearchingWindow::OnInit() {
  CreateControls(kLayout);
  labelFont_ = MakeFont(L"MS Sans Serif", 12, Dpi());
  pathFont_ = MakeFont(L"MS Sans Serif", 8, Dpi());
  SetItemFont(kIdSearchingLabel, labelFont_.get());
  SetItemFont(kIdPathLabel, pathFont_.get());
  MoveClientTo(kClientTopLeft.x, kClientTopLeft.y);
}

HWND SearchingWindow::PathLabel() const { return Item(kIdPathLabel); }

void SearchingWindow::DisplayCurrentPath(const std::string& path) {
  HWND label = PathLabel();
  if (!label) return;
  SetWindowTextW(label, Widen(path).c_str());
  // Painted now: between the search's pauses no paint message is handled.
  UpdateWindow(label);
}

void SearchingWindow::Close() {
  if (Handle()) DestroyWindow(Handle());
  if (ownHiddenOwner_) {
    DestroyWindow(ownHiddenOwner_);
    ownHiddenOwner_ = nullptr;
  }
  labelFont_.reset();
  pathFont_.reset();
}

}  // namespace dlm::win
