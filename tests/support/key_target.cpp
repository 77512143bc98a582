/*
 * Starts the target program in a process of its own, finds its window and reads back the log it
 * writes. The constructor gives the program a title and a fresh log path, then waits for a visible
 * window that matches both process id and title. NewLines() returns what was logged since the
 * previous call, and KeyLines() builds the text to compare it with. The destructor ends the
 * process before it deletes the log.
 */
#include "tests/support/key_target.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace dlm::test {

using namespace std::chrono_literals;

std::wstring KeyTargetProgram() {
  return e2e::ProgramFile(L"desk_key_target.exe", DLM_KEY_TARGET_EXE);
}

namespace {

struct WindowOfProcess {
  DWORD processId;
  std::wstring title;
  HWND found = nullptr;
};

// EnumWindows goes on while this returns TRUE, so FALSE ends the search at the first match. The
// process id keeps out a window of the same title left by another run.
BOOL CALLBACK FindProcessWindow(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<WindowOfProcess*>(param);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != search.processId || !IsWindowVisible(window)) return TRUE;
  wchar_t title[256];
  GetWindowTextW(window, title, 256);
  if (search.title != title) return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

KeyTarget::KeyTarget(const std::wstring& title) : KeyTarget(title, Options{}) {}

KeyTarget::KeyTarget(const std::wstring& title, Options options) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  static unsigned serial = 0;
  logPath_ = std::wstring(temp) + L"desk-key-target-" + std::to_wstring(GetCurrentProcessId()) +
             L"-" + std::to_wstring(++serial) + L".log";
  // The target appends to its log, so a file left by an earlier process with the same id would
  // show up as new lines.
  DeleteFileW(logPath_.c_str());

  const std::wstring program = KeyTargetProgram();
  // The quotes keep a title or path with spaces in one argument. The target looks for switches
  // from its third argument on, so they must follow the log path.
  std::wstring commandLine = L"\"" + program + L"\" \"" + title + L"\" \"" + logPath_ + L"\"";
  if (options.slow) commandLine += L" --slow";
  if (options.hangOnF5) commandLine += L" --hang-on-f5";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process_)) {
    // With null handles the destructor has no process to end, HasExited() returns false, and
    // Started() stays false because window_ was never set.
    process_ = PROCESS_INFORMATION{};
    return;
  }
  WindowOfProcess search{process_.dwProcessId, title};
  WaitFor(
      [&] {
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      kWait);
  window_ = search.found;
  // A new program's window takes the front by itself; let that settle, so
  // that it does not later take the front from the window under test.
  if (window_) WaitFor([&] { return GetForegroundWindow() == window_; }, 2s);
  // Under Wine the X focus events of that start come later still; should the
  // window read them after a test has activated another, they hand the front
  // to nobody and the test's keys are lost.
  if (window_) e2e::LetFocusChangesLand();
}

KeyTarget::~KeyTarget() {
  if (process_.hProcess) {
    if (!HasExited()) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  DeleteFileW(logPath_.c_str());
}

std::vector<std::string> KeyTarget::NewLines() {
  std::vector<std::string> lines;
  std::ifstream log(Narrow(logPath_));
  std::string line;
  size_t index = 0;
  // The log is read from its start each time and the lines already handed out are skipped: with
  // linesSeen_ at 3 and five lines in the file, the last two are returned and linesSeen_ becomes
  // 5.
  while (std::getline(log, line)) {
    if (index++ >= linesSeen_) lines.push_back(line);
  }
  linesSeen_ = index;
  return lines;
}

bool KeyTarget::HasExited(DWORD waitMilliseconds) const {
  return process_.hProcess &&
         WaitForSingleObject(process_.hProcess, waitMilliseconds) == WAIT_OBJECT_0;
}

std::vector<std::string> KeyLines(BYTE virtualKey, char character) {
  char buffer[32];
  std::vector<std::string> lines;
  std::snprintf(buffer, sizeof(buffer), "KEYDOWN %X", virtualKey);
  lines.emplace_back(buffer);
  if (character) {
    // The cast keeps a character above 0x7F from being sign-extended: 0xEB prints as EB, not
    // FFFFFFEB. KeyLines(0x41, 'a') gives KEYDOWN 41, CHAR 61, KEYUP 41.
    std::snprintf(buffer, sizeof(buffer), "CHAR %X", static_cast<unsigned char>(character));
    lines.emplace_back(buffer);
  }
  std::snprintf(buffer, sizeof(buffer), "KEYUP %X", virtualKey);
  lines.emplace_back(buffer);
  return lines;
}

}  // namespace dlm::test
