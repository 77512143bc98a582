// Bringing a window of another program to the front, and the waits that
// both activation and typing need: the means shared by desk_activation_win.cpp
// and desk_typing_win.cpp.
#pragma once

#include <windows.h>

namespace dlm::front {

class Deadline {
 public:
  explicit Deadline(DWORD milliseconds) : end_(GetTickCount64() + milliseconds) {}
  bool Passed() const { return GetTickCount64() >= end_; }
  DWORD Remaining() const {
    const ULONGLONG now = GetTickCount64();
    return now >= end_ ? 0 : static_cast<DWORD>(end_ - now);
  }

 private:
  ULONGLONG end_;
};

// One round trip of an empty message through the window's thread: it comes
// back when that thread next looks at its queue, so by then it has finished
// whatever it was handling. Never waits long on a hung thread, and handles
// messages sent to this thread meanwhile, so neither side can block the
// other.
bool RoundTrip(HWND window, const Deadline& deadline);

// The thread's GUI state; all empty when it cannot be read.
GUITHREADINFO ThreadInfo(DWORD thread);

// Whether typing now would reach nobody.
bool NothingHasTheFront();

// Makes the window the foreground window with the keyboard focus, and
// checks that it stays so once the activation has settled.
bool BringToFront(HWND target, DWORD milliseconds);

}  // namespace dlm::front
