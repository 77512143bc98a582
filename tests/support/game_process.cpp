#include "tests/support/game_process.h"

#include <cstdio>
#include <utility>

#include "tests/support/driver.h"

#ifndef DLM_FREECELL_EXE
#error "DLM_FREECELL_EXE must name the freecell.exe under test"
#endif

namespace e2e {

namespace {

constexpr wchar_t kMainClass[] = L"DealminderFreeCell";

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = L"";
  GetClassNameW(window, name, 256);
  return name;
}

}  // namespace

GameProcess::GameProcess() { Start(ProgramFile(L"freecell.exe", DLM_FREECELL_EXE), {}); }

GameProcess::GameProcess(const std::wstring& program, const std::wstring& directory) {
  Start(program, directory);
}

void GameProcess::Start(const std::wstring& program, const std::wstring& directory) {
  std::wstring command = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
    std::fprintf(stderr, "starting %ls failed: error %lu\n", program.c_str(), GetLastError());
    return;
  }
  CloseHandle(process.hThread);
  process_ = process.hProcess;
  id_ = process.dwProcessId;
}

GameProcess GameProcess::Of(HWND window) {
  const DWORD id = ProcessOf(window);
  HANDLE process =
      id ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id) : nullptr;
  return GameProcess(process, process ? id : 0, false);
}

GameProcess::GameProcess(GameProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      id_(std::exchange(other.id_, 0)),
      owned_(other.owned_) {}

GameProcess::~GameProcess() {
  if (!process_) return;
  if (owned_ && Running()) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

bool GameProcess::Ready() const {
  return Started() && WaitFor(L"FreeCell") != nullptr && BringToFront(Main());
}

HWND GameProcess::Find(const std::wstring& title) const {
  for (HWND window : TopWindowsStartingWith(title)) {
    if (ProcessOf(window) == id_ && WindowTitle(window) == title) return window;
  }
  return nullptr;
}

HWND GameProcess::WaitFor(const std::wstring& title) const {
  HWND window = nullptr;
  e2e::WaitFor([&] { return (window = Find(title)) != nullptr; }, kTimeout);
  return window;
}

bool GameProcess::WaitGone(const std::wstring& title) const {
  return e2e::WaitFor([&] { return Find(title) == nullptr; }, kTimeout);
}

HWND GameProcess::Main() const {
  HWND found = nullptr;
  e2e::WaitFor(
      [&] {
        for (found = FindWindowExW(nullptr, nullptr, kMainClass, nullptr); found;
             found = FindWindowExW(nullptr, found, kMainClass, nullptr)) {
          if (ProcessOf(found) == id_) return true;
        }
        return false;
      },
      kTimeout);
  return found;
}

std::wstring GameProcess::MainTitle() const { return WindowTitle(Main()); }

bool GameProcess::WaitMainTitle(const std::wstring& title) const {
  return e2e::WaitFor([&] { return MainTitle() == title; }, kTimeout);
}

bool GameProcess::WaitUntilTitleChanges(const std::wstring& before) const {
  return e2e::WaitFor(
      [&] {
        const std::wstring title = MainTitle();
        return title != before && title.starts_with(L"FreeCell Game #");
      },
      kTimeout);
}

HWND GameProcess::ResignQuestion() const {
  HWND box = Find(L"FreeCell");
  return box && ClassOf(box) == L"#32770" && FindControl(box, L"Do you want to resign this game?")
             ? box
             : nullptr;
}

HWND GameProcess::WaitResignQuestion() const {
  HWND box = nullptr;
  e2e::WaitFor([&] { return (box = ResignQuestion()) != nullptr; }, kTimeout);
  return box;
}

bool GameProcess::Running() const {
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool GameProcess::Exited(std::chrono::milliseconds timeout) const {
  return process_ &&
         WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

HWND GameProcess::OpenGameNumber() const {
  if (!BringToFront(Main())) return nullptr;
  PressKey(VK_F3);
  HWND dialog = nullptr;
  e2e::WaitFor(
      [&] {
        if (HWND question = ResignQuestion()) {
          // Yes is its default button.
          if (BringToFront(question)) PressKey(VK_RETURN);
          e2e::WaitFor([&] { return ResignQuestion() != question; }, std::chrono::seconds(5));
        }
        return (dialog = Find(L"Game Number")) != nullptr;
      },
      kTimeout);
  return dialog;
}

bool GameProcess::Deal(int deal) const {
  HWND dialog = OpenGameNumber();
  if (!dialog || !BringToFront(dialog)) return false;
  TypeText(std::to_wstring(deal));
  PressKey(VK_RETURN);
  const std::wstring title = L"FreeCell Game #" + std::to_wstring(deal);
  const bool shown = e2e::WaitFor(
      [&] { return MainTitle() == title && !Find(L"Game Number") && !ResignQuestion(); }, kTimeout);
  if (!shown) std::fprintf(stderr, "deal %d not shown; %s\n", deal, DesktopReport().c_str());
  return shown && BringToFront(Main());
}

HWND GameProcess::DealAndWin(int deal) const { return Deal(deal) ? WinShownDeal() : nullptr; }

HWND GameProcess::WinShownDeal() const {
  PostMessageW(Main(), RegisterWindowMessageW(L"FreeCell.WinCurrentDeal"), 0, 0);
  HWND over = WaitFor(L"Game Over");
  if (!over) std::fprintf(stderr, "no Game Over after winning; %s\n", DesktopReport().c_str());
  return over;
}

std::wstring GameProcess::Status() const { return GameStatus(Main()); }

bool GameProcess::WaitForStatus(const std::wstring& text) const {
  return e2e::WaitFor([&] { return Status() == text; }, kTimeout);
}

}  // namespace e2e
