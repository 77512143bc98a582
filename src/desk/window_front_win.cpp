#include "desk/window_front_win.h"

namespace dlm::front {
namespace {

bool IsOwnedBy(HWND window, HWND owner) {
  for (HWND w = window; w; w = GetWindow(w, GW_OWNER)) {
    if (w == owner) return true;
  }
  return false;
}

// The window (or a popup it owns) is the foreground window, and keys typed
// now go to it: a control of it has the focus, or it is minimized, when
// the keys go to the window itself.
bool HoldsKeyboard(HWND target, DWORD thread) {
  const GUITHREADINFO info = ThreadInfo(thread);
  if (!info.hwndActive || !IsOwnedBy(info.hwndActive, target)) return false;
  if (GetForegroundWindow() != info.hwndActive) return false;
  return info.hwndFocus != nullptr || IsIconic(info.hwndActive);
}

}  // namespace

bool RoundTrip(HWND window, const Deadline& deadline) {
  if (!window) return false;
  constexpr DWORD kSliceMs = 100;
  const DWORD wait = deadline.Remaining() < kSliceMs ? deadline.Remaining() : kSliceMs;
  if (wait == 0) return false;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, wait,
                             &result) != 0;
}

GUITHREADINFO ThreadInfo(DWORD thread) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(thread, &info)) {
    info = GUITHREADINFO{};
    info.cbSize = sizeof(info);
  }
  return info;
}

bool NothingHasTheFront() {
  HWND front = GetForegroundWindow();
  return !front || front == GetDesktopWindow();
}

bool BringToFront(HWND target, DWORD milliseconds) {
  constexpr ULONGLONG kAskAgainMs = 50;
  const DWORD thread = GetWindowThreadProcessId(target, nullptr);
  const Deadline deadline(milliseconds);
  HWND previous = GetForegroundWindow();
  for (;;) {
    if (!HoldsKeyboard(target, thread)) {
      // Raising is asked for apart, without waiting for the target, which
      // may be hung.
      SetWindowPos(target, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
      // SetForegroundWindow's answer is not trusted: the target's own
      // thread has to take the activation, and keys typed before it has
      // are lost.
      SetForegroundWindow(target);
      ULONGLONG asked = GetTickCount64();
      while (!HoldsKeyboard(target, thread)) {
        if (deadline.Passed() || !IsWindow(target)) return false;
        if (!RoundTrip(target, deadline)) Sleep(1);
        // Under Wine a late focus event of the window that had the front can
        // hand it to nobody right after the target took it; nothing gives
        // it back by itself, so it is asked for again now and then.
        if (NothingHasTheFront() && GetTickCount64() - asked >= kAskAgainMs) {
          SetForegroundWindow(target);
          asked = GetTickCount64();
        }
      }
    }
    // The focus is set halfway through the activation: the target finishes
    // it, and the window that had the front finishes losing it. (Under Wine
    // that one's late focus events can hand the front to the desktop.)
    while (!RoundTrip(target, deadline) && IsWindow(target) && !deadline.Passed()) Sleep(1);
    if (previous && previous != target && IsWindow(previous)) RoundTrip(previous, deadline);
    previous = nullptr;
    if (HoldsKeyboard(target, thread)) return true;
    if (deadline.Passed()) return false;
  }
}

}  // namespace dlm::front
