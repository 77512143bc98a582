// Our freecell.exe in a process of its own, seen from outside as a player
// sees it: its windows by title, its status line, and deals chosen through
// "Game Number".
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

namespace e2e {

class GameProcess {
 public:
  // How long a window, a title or a status line is given to come.
  static constexpr std::chrono::milliseconds kTimeout{20000};

  // Starts the freecell.exe the build made (the copy beside this test
  // program, when there is one), in this program's working directory.
  GameProcess();
  // Starts `program` with `directory` as its working directory.
  GameProcess(const std::wstring& program, const std::wstring& directory);
  // The game that shows `window`, started by someone else (Dealminder, say):
  // left running when the object goes.
  static GameProcess Of(HWND window);
  // Ends the game when this object started it and it still runs.
  ~GameProcess();
  GameProcess(GameProcess&& other) noexcept;
  GameProcess& operator=(GameProcess&&) = delete;
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  HANDLE Process() const { return process_; }
  // Started, its fresh window titled "FreeCell" up and in front.
  bool Ready() const;

  // A visible top-level window of this process with exactly this title.
  HWND Find(const std::wstring& title) const;
  HWND WaitFor(const std::wstring& title) const;
  bool WaitGone(const std::wstring& title) const;
  // The main window, whatever its title; waits for it to come.
  HWND Main() const;
  std::wstring MainTitle() const;
  bool WaitMainTitle(const std::wstring& title) const;
  // Waits for a deal other than the one titled `before` to be shown.
  bool WaitUntilTitleChanges(const std::wstring& before) const;
  // The question "Do you want to resign this game?", when it shows.
  HWND ResignQuestion() const;
  HWND WaitResignQuestion() const;
  bool Running() const;
  bool Exited(std::chrono::milliseconds timeout = kTimeout) const;

  // As a player deals by number: F3, Yes (Enter) when asked whether to
  // resign the deal in progress, then the number and Enter in "Game
  // Number". Returns that dialog, or null when it did not come.
  HWND OpenGameNumber() const;
  // Then types `deal` and Enter; true once the main window shows the deal
  // with neither the dialog nor the question open, and is in front again.
  bool Deal(int deal) const;
  // Deals `deal` as Deal does, then wins it (WinShownDeal); returns its
  // "Game Over", or null when either step failed.
  HWND DealAndWin(int deal) const;
  // Wins the deal shown at once, however it was dealt (the game's test-only
  // message moves every card home), and waits for its "Game Over"; returns
  // it, or null when it did not come.
  HWND WinShownDeal() const;

  // What the status line says.
  std::wstring Status() const;
  bool WaitForStatus(const std::wstring& text) const;

 private:
  GameProcess(HANDLE process, DWORD id, bool owned) : process_(process), id_(id), owned_(owned) {}
  void Start(const std::wstring& program, const std::wstring& directory);

  HANDLE process_ = nullptr;
  DWORD id_ = 0;
  bool owned_ = true;
};

}  // namespace e2e
