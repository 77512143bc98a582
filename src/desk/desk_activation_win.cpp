// WinDeskServices, windows: finding FreeCell's windows by their titles,
// bringing one to the front, waiting for one, and asking whether it answers.
#include <algorithm>
#include <functional>

#include "base/handle_win.h"
#include "base/message_loop_win.h"
#include "base/text_win.h"
#include "desk/desk_win.h"
#include "desk/window_front_win.h"

namespace dlm {
namespace {

using front::BringToFront;
using front::Deadline;
using win::UniqueHandle;
using win::Widen;

bool IsDialogBox(HWND window) {
  wchar_t name[16] = L"";
  return GetClassNameW(window, name, 16) && wcscmp(name, L"#32770") == 0;
}

// The whole title, read without a message to the window, so a hung program
// cannot hang the search.
std::wstring StoredTitle(HWND window) {
  std::wstring title(512, L'\0');
  title.resize(static_cast<size_t>(
      std::max(0, InternalGetWindowText(window, title.data(), static_cast<int>(title.size())))));
  return title;
}

// The name, without its folder, of the program file of the window's process;
// "" when it cannot be read.
std::wstring ProgramFileOf(HWND window) {
  DWORD processId = 0;
  if (!GetWindowThreadProcessId(window, &processId)) return L"";
  UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return L"";
  std::wstring path(MAX_PATH * 4, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return L"";
  path.resize(length);
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Whether the window is one of the scope's program, with a title of its.
bool InScope(HWND window, const std::wstring& title, const WindowScope& scope) {
  if (scope.titleFits && !scope.titleFits(win::Narrow(title))) return false;
  return scope.programFile.empty() || SameName(ProgramFileOf(window), Widen(scope.programFile));
}

struct StrayDialogSearch {
  const WindowScope* scope = nullptr;
  HWND found = nullptr;
};

// A dialog box of the scope's program with a title that is none of its.
BOOL CALLBACK FindStrayDialog(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<StrayDialogSearch*>(param);
  if (!IsWindowVisible(window) || !IsDialogBox(window)) return TRUE;
  if (search.scope->titleFits(win::Narrow(StoredTitle(window)))) return TRUE;
  if (!SameName(ProgramFileOf(window), Widen(search.scope->programFile))) return TRUE;
  search.found = window;
  return FALSE;
}

struct TitleSearch {
  std::wstring wanted;
  bool dialogsOnly = false;
  const WindowScope* scope = nullptr;
  HWND exact = nullptr;
  HWND prefix = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<TitleSearch*>(param);
  if (!IsWindowVisible(window)) return TRUE;
  if (search.dialogsOnly && !IsDialogBox(window)) return TRUE;
  const std::wstring title = StoredTitle(window);
  if (!title.starts_with(search.wanted)) return TRUE;
  // Another program's window may carry the same words ("FreeCell Game
  // plan.txt" in an editor): only the scope's own windows count.
  if (!InScope(window, title, *search.scope)) return TRUE;
  if (title.size() == search.wanted.size()) {
    search.exact = window;
    return FALSE;
  }
  if (!search.prefix) search.prefix = window;  // the first in z-order, top down
  return TRUE;
}

}  // namespace

HWND WinDeskServices::FindByTitle(const std::string& title, bool dialogsOnly) const {
  if (title.empty()) return nullptr;
  TitleSearch search{Widen(title), dialogsOnly, &scope_};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  if (dialogsOnly) return search.exact;
  return search.exact ? search.exact : search.prefix;
}

// Windows brings another program's window to the front only for the
// foreground program, or the one that received the last input (Wine does
// not enforce this). Dealminder calls this right after the user's click or
// key in one of its windows (Next, the Game box, Player Selection's OK,
// minimize, restore, close), so it holds that right; at start it holds it as
// a program just started by the one in front; FreeCell, which it starts
// itself, comes to the front by its own start. Once FreeCell is in front,
// its own dialogs (Game Number after F3) come up in front by themselves and
// BringToFront finds them there without asking. After a long drive search
// the user may have moved to another program: then Windows refuses and
// flashes FreeCell's task-bar button, BringToFront times out, and the deal
// shows with the next click. No undocumented means are used.
bool WinDeskServices::ActivateWindow(const std::string& title) {
  HWND target = FindByTitle(title, false);
  if (!target || !BringToFront(target, timeouts_.ActivationMs)) return false;
  activated_ = target;
  return true;
}

bool WinDeskServices::ActivateDialog(const std::string& title) {
  HWND target = FindByTitle(title, true);
  if (!target || !BringToFront(target, timeouts_.ActivationMs)) return false;
  activated_ = target;
  return true;
}

bool WinDeskServices::ActivatedWindowMinimized() {
  return activated_ && IsWindow(activated_) && IsIconic(activated_);
}

bool WinDeskServices::CloseOtherDialogs() {
  if (scope_.programFile.empty() || !scope_.titleFits) return false;
  // A box may have opened another over it: each is closed in turn, the top
  // one first, as it is the one that takes the keys.
  constexpr int kMostDialogs = 4;
  bool closed = false;
  for (int i = 0; i < kMostDialogs; ++i) {
    StrayDialogSearch search{&scope_};
    EnumWindows(FindStrayDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found || !BringToFront(search.found, timeouts_.ActivationMs)) break;
    activated_ = search.found;
    SendKeystrokes("{ESC}");
    if (IsWindow(search.found) && IsWindowVisible(search.found)) break;  // Esc does not close it
    closed = true;
  }
  return closed;
}

bool WinDeskServices::WaitForWindow(const std::string& title, int milliseconds) {
  return WaitUntil([&] { return FindByTitle(title, false) != nullptr; }, milliseconds);
}

bool WinDeskServices::WaitForTitle(const std::string& title, int milliseconds) {
  const std::wstring wanted = Widen(title);
  return WaitUntil(
      [&] {
        HWND found = FindByTitle(title, false);
        return found && StoredTitle(found) == wanted;
      },
      milliseconds);
}

bool WinDeskServices::WaitUntil(const std::function<bool()>& shown, int milliseconds) {
  const Deadline deadline(static_cast<DWORD>(milliseconds));
  for (;;) {
    if (shown()) return true;
    if (deadline.Passed()) return false;
    // Woken by this program's own input and messages, which are handled,
    // or after a short while to look again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(deadline.Remaining(), 50),
                              QS_ALLINPUT);
    win::DispatchPendingMessages();
  }
}

WindowResponse WinDeskServices::ProbeWindow(const std::string& title) {
  HWND target = FindByTitle(title, false);
  if (!target) return WindowResponse::None;
  // A hung program is known as such at once; a stopped one lets the wait
  // run out. Messages sent to us meanwhile are handled, so the two programs
  // cannot wait for each other.
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             timeouts_.ProbeMs, &result)
             ? WindowResponse::Answering
             : WindowResponse::NotResponding;
}

}  // namespace dlm
