// Shared pieces of the desktop services' tests: a key target window in a
// process of its own, waits with a deadline, and text conversions.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/text_win.h"
#include "tests/support/driver.h"
#include "tests/support/temp_tree_win.h"

namespace dlm::test {

// Waits with a deadline come from the end-to-end driver; these tests give a
// window or a state this long to come.
using e2e::WaitFor;
inline constexpr std::chrono::milliseconds kWait{5000};

// desk_key_target.exe, the program of the window below.
std::wstring KeyTargetProgram();

using win::Narrow;
using win::Widen;

// desk_key_target.exe, started with a title and a log; ended when the
// object goes.
class KeyTarget {
 public:
  struct Options {
    bool slow = false;      // takes a while over each key
    bool hangOnF5 = false;  // stops answering for a long time on F5
  };

  explicit KeyTarget(const std::wstring& title);
  KeyTarget(const std::wstring& title, Options options);
  ~KeyTarget();
  KeyTarget(const KeyTarget&) = delete;
  KeyTarget& operator=(const KeyTarget&) = delete;

  // Whether the process started and its window came up.
  bool Started() const { return window_ != nullptr; }
  HWND Window() const { return window_; }
  // The lines logged since the last call (all of them the first time).
  std::vector<std::string> NewLines();
  bool HasExited(DWORD waitMilliseconds = 0) const;

 private:
  std::wstring logPath_;
  size_t linesSeen_ = 0;
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// Log lines for one key as the target logs them: its key-down, its
// character (when it has one), its key-up.
std::vector<std::string> KeyLines(BYTE virtualKey, char character = 0);

}  // namespace dlm::test
