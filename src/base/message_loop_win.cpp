#include "base/message_loop_win.h"

#include <algorithm>
#include <vector>

namespace dlm::win {
namespace {

// The program is single-threaded, so one list serves every loop.
std::vector<HWND>& DialogWindows() {
  static std::vector<HWND> windows;
  return windows;
}

// A guard against a handler that posts itself a message on every turn: the
// caller gets control back even then.
constexpr int kMaxMessagesPerTurn = 100000;

}  // namespace

bool IsOwnWindow(HWND window) {
  return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void RegisterDialogWindow(HWND window) {
  std::vector<HWND>& windows = DialogWindows();
  if (window && std::find(windows.begin(), windows.end(), window) == windows.end()) {
    windows.push_back(window);
  }
}

void UnregisterDialogWindow(HWND window) {
  std::vector<HWND>& windows = DialogWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

bool TranslateDialogMessage(MSG& message) {
  if (!message.hwnd) return false;
  std::vector<HWND>& windows = DialogWindows();
  // Handles are reused after a window is gone: drop the dead ones first.
  windows.erase(std::remove_if(windows.begin(), windows.end(), [](HWND w) { return !IsWindow(w); }),
                windows.end());
  for (HWND window : windows) {
    if (window == message.hwnd || IsChild(window, message.hwnd)) {
      return IsDialogMessageW(window, &message) != FALSE;
    }
  }
  return false;
}

int RunMessageLoop(HWND acceleratorTarget, HACCEL accelerators) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (accelerators && TranslateAcceleratorW(acceleratorTarget, accelerators, &message)) continue;
    if (TranslateDialogMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void DispatchPendingMessages(PendingMessages which) {
  const UINT filter = which == PendingMessages::kPaintOnly ? PM_QS_PAINT : 0;
  MSG message;
  for (int count = 0; count < kMaxMessagesPerTurn; ++count) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | filter)) return;
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (TranslateDialogMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace dlm::win
