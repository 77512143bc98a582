// The thread's own windows and their messages: the main loops and the waits
// that keep the windows working (YieldEvents) share the keyboard navigation
// of the program's modeless windows.
#pragma once

#include <windows.h>

namespace dlm::win {

// True for a window of the calling thread, that is of this program's user
// interface. A focus or activation change to or from any other window is
// the user switching programs, not moving within this one.
bool IsOwnWindow(HWND window);

// Puts a window (and its controls) under the dialog manager's keyboard
// handling: Tab and Shift+Tab, arrow keys, Alt letters, Enter for the
// default button, Esc. A destroyed window drops out by itself.
void RegisterDialogWindow(HWND window);
void UnregisterDialogWindow(HWND window);

// Hands a message for a registered window to the dialog manager. True when
// that handled it; the caller must then neither translate nor dispatch it.
bool TranslateDialogMessage(MSG& message);

// The program's main loop, until the quit message; returns its exit code.
// Keys that `accelerators` names become commands of `acceleratorTarget`;
// registered windows get the dialog keyboard handling.
int RunMessageLoop(HWND acceleratorTarget = nullptr, HACCEL accelerators = nullptr);

// Which of the pending messages DispatchPendingMessages handles.
enum class PendingMessages {
  kAll,
  kPaintOnly,  // painting only: the windows stay drawn, and input waits
};

// Runs the handlers of the messages already pending for this thread, the
// dialog keyboard handling included, then returns without waiting. A quit
// message is put back for the main loop to find.
void DispatchPendingMessages(PendingMessages which = PendingMessages::kAll);

}  // namespace dlm::win
