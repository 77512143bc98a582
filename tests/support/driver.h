// The end-to-end driver's helpers: it sees Dealminder only as a user does,
// through windows, controls, real input, our game's title and the data file.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_model.h"
#include "tests/support/game_process.h"

namespace e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Polls `condition` until it holds or `timeout` passes; true when it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// Waits until nothing a user could see has changed for `quiet`: the front
// window, the shown windows, their titles, open menus. For what Dealminder
// does after an action that leaves no mark of its own.
bool WaitForQuiet(std::chrono::milliseconds quiet = 400ms, std::chrono::milliseconds timeout = 10s);
// Under Wine, focus events of a window that came to the front or closed
// arrive late, and one read after the next activation hands the front to
// nobody. Waits for the desktop to be still and for the front window to
// have read its events. Keys go out through PressKey and TypeAhead, which
// call this when the front has changed since the last key.
void LetFocusChangesLand();

// Top-level visible windows.
std::wstring WindowTitle(HWND hwnd);
HWND FindTopWindow(const std::wstring& title);  // exact title
HWND FindTopWindowStartingWith(const std::wstring& prefix);
std::vector<HWND> TopWindowsStartingWith(const std::wstring& prefix);
HWND WaitForTopWindow(const std::wstring& title, std::chrono::milliseconds timeout = 15s);
// The deal our game shows, from its title "FreeCell Game #N"; 0 when none.
int ShownDeal();
// Waits until the game shows `deal` with none of its dialogs open. A test
// waits for a change of deal: the same deal dealt again looks the same.
bool WaitForShownDeal(int deal, std::chrono::milliseconds timeout = 15s);
// GameProcess's OpenGameNumber and Deal, for the game showing a deal.
HWND OpenGameNumber();
bool DealInGame(int deal);
// What our game's status line says, `game` being its main window.
std::wstring GameStatus(HWND game);
bool WaitForGameStatus(HWND game, const std::wstring& text,
                       std::chrono::milliseconds timeout = 15s);

// Controls, found as a screen reader finds them: by caption, or as the
// control that follows a label.
HWND FindControl(HWND window, const std::wstring& caption);
HWND ControlAfterLabel(HWND window, const std::wstring& labelCaption);
std::wstring ControlText(HWND control);
// All the text a dialog shows, its controls' texts one after another.
std::wstring DialogText(HWND dialog);
bool IsEnabled(HWND control);
bool IsShown(HWND control);
// The first child of `window` whose class is `className` ("Edit", say).
HWND ChildOfClass(HWND window, const std::wstring& className);
// The control of `window`'s program that has the keyboard focus.
HWND FocusedControlOf(HWND window);
std::vector<std::wstring> ComboEntries(HWND combo);
int ComboSelection(HWND combo);

// The desktop as a failed wait leaves it, for the test's log: the front
// window and each shown one with its process, whether it takes input and
// where it is. WaitForTopWindow, WaitForShownDeal and StartDealminder print
// it when their wait runs out.
std::string DesktopReport();

// Real input, through SendInput.
bool BringToFront(HWND window);
void Click(HWND control);
// A left click at a point of the screen, in pixels.
void ClickAt(POINT point);
// The right button pressed, and let go, at a point of the screen (pixels).
void PressRightButton(POINT point);
void ReleaseRightButton(POINT point);
void PressKey(WORD virtualKey, bool alt = false, bool shift = false, bool ctrl = false);
// The same keys sent at once, without PressKey's wait for the desktop to
// settle before a chord (150 ms at least): for timing what a key does from
// the moment it is sent. The caller has put the right window in front.
void SendKeyNow(WORD virtualKey, bool alt = false, bool shift = false, bool ctrl = false);
void TypeText(const std::wstring& text);
// Keys sent in one go, as a fast typist's: none waits for the program to
// take the one before, so they queue up ahead of what they open.
struct Stroke {
  WORD key;
  bool alt = false;
};
void TypeAhead(const std::vector<Stroke>& strokes);
// Presses the left button at `from`, moves in steps and lets go at `to`
// (screen pixels): a drag within a window, as of a card.
void DragMouse(POINT from, POINT to);
void SelectAll(HWND edit);  // by keyboard: Home, Shift+End
// Answers a text prompt as a user does: waits for the box titled `title`,
// types `typed` over the text it offers (which lands in `offered`) and
// presses Enter. True once the box has closed.
bool AnswerPrompt(const std::wstring& title, const std::wstring& typed,
                  std::wstring* offered = nullptr);
// Answers a message box as a user does: waits for the box titled `title`,
// presses `key` (Enter for its default button, or a button's letter) and
// returns what the box said; "" when no box came or it did not close.
std::wstring AnswerMessage(const std::wstring& title, WORD key = VK_RETURN);
// Drags a window by its title bar so that its top left lands at `topLeft`
// (the mouse must be able to reach that: not above the screen's top).
bool Drag(HWND window, POINT topLeft);

// A fresh working directory with dealminder.exe in it; our freecell.exe is
// installed at c:\windows\freecell.exe, where a new data file looks for it.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::wstring& Directory() const { return directory_; }
  std::wstring DataFilePath() const { return directory_ + L"\\DLM100.bin"; }
  void WriteDataFile(const dlm::AppData& data);
  bool ReadDataFile(dlm::AppData& data) const;
  std::vector<uint8_t> DataFileBytes() const;

  // Starts our game by itself and waits for its window.
  HWND StartFreeCell();
  // The processes this session last started, open until it ends or starts
  // the same program again; none before.
  HANDLE FreeCellProcess() const { return games_.empty() ? nullptr : games_.back().Process(); }
  HANDLE DealminderProcess() const { return dealminder_; }
  // Starts Dealminder and waits until its main window shows.
  HWND StartDealminder();
  // Starts Dealminder without waiting for anything; true once it runs.
  bool LaunchDealminder();
  // Waits until Dealminder's main window shows.
  HWND WaitForMainWindow();
  HWND MainWindow() const { return main_; }
  HWND Control(const std::wstring& caption) const { return FindControl(main_, caption); }
  HWND GameBox() const { return ControlAfterLabel(main_, L"&Game:"); }
  HWND SkipsBox() const { return ControlAfterLabel(main_, L"S&kipped Games:"); }
  // The Player button, whatever player it names.
  HWND PlayerButton() const;
  // Clicks the Player button and waits until the Player Selection window
  // shows with its player list focused; returns that window.
  HWND OpenPlayerSelection() const;
  // The control of Dealminder's window that has the keyboard focus.
  HWND FocusedControl() const;
  // Clicks into the Game box and replaces its text by typing; true once the
  // box has the focus and shows exactly `text`.
  bool TypeIntoGameBox(const std::wstring& text);
  bool DealminderRunning() const;

 private:
  std::wstring directory_;
  HANDLE dealminder_ = nullptr;
  std::vector<GameProcess> games_;  // each left running until the session ends
  HWND main_ = nullptr;
};

// A password's stored form at a low iteration count, for set-ups of locked
// players that are not about what a check costs: Dealminder checks a stored
// digest at the count it names, and at the count it writes itself each check
// takes about a second under Wine.
std::string QuickPasswordDigest(std::string_view password);

// Every thread of a process stopped, as a debugger or a hung drive stops it,
// until Resume or the end of the object.
class StoppedProcess {
 public:
  explicit StoppedProcess(DWORD pid) : pid_(pid) { ForEachThread(SuspendThread); }
  ~StoppedProcess() { Resume(); }
  StoppedProcess(const StoppedProcess&) = delete;
  StoppedProcess& operator=(const StoppedProcess&) = delete;
  void Resume();
  bool Stopped() const { return stopped_; }

 private:
  void ForEachThread(DWORD(WINAPI* action)(HANDLE));
  DWORD pid_;
  bool stopped_ = false;
};

// The process a window belongs to.
DWORD ProcessOf(HWND window);

// Ends every process whose top-level window title starts with "FreeCell" or is "Dealminder".
void EndStrayPrograms();

// The program file `name` that a session installs: the copy beside this test
// program when there is one (a run where only mapped drives exist, so build
// paths cannot be reached), else `built`, its path in the build tree.
std::wstring ProgramFile(const wchar_t* name, const std::string& built);

}  // namespace e2e
