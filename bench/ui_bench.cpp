// Figures of the running program under Wine: how long a click on Next takes
// to reach our game, against the driver typing the same keys itself; how
// long the Player button takes to open Player Selection, and its OK to bring
// the chosen player's deal up, against the Next click; how long our game
// takes from a key to its board painted (the first frame of the cards'
// travel, and with Quick play the finished board), and the CPU it uses while
// they travel and after they land; how long a start takes
// to show the first deal; the CPU an idle window uses; and, with passwords
// digested at full cost, how long one keystroke into Current Password holds
// the window up and how long the right password takes to move the focus to OK.
// "solver": how long our game takes from a deal asked for to its verdict
// shown, and from Ctrl+H to the hint, and the memory its searches take;
// then the hard deals 739671 and -2: the automatic search, Ctrl+H's longer
// search, and the memory after an easy deal.
#include <windows.h>
// after windows.h, which they need
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/gdi_win.h"
#include "data/password_digest.h"
#include "game/cards/card_painter_win.h"
#include "game/core/board.h"
#include "game/core/geometry.h"
#include "tests/support/driver.h"
#include "tests/unit/game_solutions.h"

using namespace e2e;

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The head of an entry of the system's process list, as far as its CPU
// times; winternl.h leaves these fields unnamed.
struct ProcessEntry {
  ULONG nextEntryOffset;
  ULONG threads;
  LARGE_INTEGER unused[3];
  LARGE_INTEGER createTime;
  LARGE_INTEGER userTime;
  LARGE_INTEGER kernelTime;
  UNICODE_STRING imageName;
  LONG basePriority;
  HANDLE processId;
};

// The CPU milliseconds, user and kernel, that `process` has used so far, or
// a negative number once it has ended. Wine's GetProcessTimes answers with
// the calling process's times whatever the handle, but its process list
// carries each process's own, so the process is looked up there by its id,
// which the handle held open keeps from going to another process.
double CpuMilliseconds(HANDLE process) {
  if (!process || WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return -1;
  const DWORD id = GetProcessId(process);
  std::vector<unsigned char> list(1 << 16);
  ULONG needed = 0;
  NTSTATUS status;
  while ((status = NtQuerySystemInformation(SystemProcessInformation, list.data(),
                                            static_cast<ULONG>(list.size()), &needed)) ==
         static_cast<NTSTATUS>(0xC0000004)) {  // STATUS_INFO_LENGTH_MISMATCH
    list.resize(std::max<size_t>(needed, list.size() * 2));
  }
  if (status != 0) return -1;
  for (size_t at = 0;;) {
    ProcessEntry entry;
    std::memcpy(&entry, list.data() + at, sizeof entry);
    if (HandleToULong(entry.processId) == id) {
      return static_cast<double>(entry.userTime.QuadPart + entry.kernelTime.QuadPart) / 10000.0;
    }
    if (entry.nextEntryOffset == 0) return -1;
    at += entry.nextEntryOffset;
  }
}

// The CPU `process` uses over 10 s left alone: a process's times only grow,
// so the figure is never below zero; none when the process ends meanwhile.
void PrintIdleCpu(const char* what, HANDLE process) {
  const double before = CpuMilliseconds(process);
  if (before >= 0) {
    std::printf("  (CPU time so far: %.0f ms)\n", before);
    Sleep(10000);  // the measured idle period itself
  }
  const double after = CpuMilliseconds(process);
  if (before < 0 || after < 0) {
    std::printf("Idle CPU over 10 s, %s: not measured, the program is not running\n", what);
    return;
  }
  std::printf("Idle CPU over 10 s, %s: %.0f ms\n", what, after - before);
}

// Waits until the window's thread has handled every key sent before and
// painted: a pixel marked for painting now is painted only once no input is
// left in its queue. Spins, so the figure is not rounded to a timer's tick.
bool WaitRepainted(HWND window, std::chrono::milliseconds timeout = 5s) {
  const RECT pixel{0, 0, 1, 1};
  RedrawWindow(window, &pixel, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  const auto end = Clock::now() + timeout;
  while (GetUpdateRect(window, nullptr, FALSE)) {
    if (Clock::now() > end || !IsWindow(window)) return false;
    SwitchToThread();
  }
  return true;
}

// The pixels of our game's table (its client area above the status line)
// as the window shows them now.
std::vector<uint32_t> TablePixels(HWND window) {
  RECT client{}, bar{};
  GetClientRect(window, &client);
  if (HWND status = FindWindowExW(window, nullptr, L"msctls_statusbar32", nullptr)) {
    GetWindowRect(status, &bar);
  }
  const int width = client.right, height = client.bottom - (bar.bottom - bar.top);
  std::vector<uint32_t> pixels;
  if (width <= 0 || height <= 0) return pixels;
  const BITMAPINFO info = dlm::win::TopDownBitmapInfo(width, height);
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  if (HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits);
    pixels.assign(first, first + static_cast<size_t>(width) * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return pixels;
}

// Our game's options live here; a value that is missing means the default.
constexpr wchar_t kGameSettingsKey[] = L"Software\\Dealminder\\FreeCell";

void SetQuickPlay(bool on) {
  if (!on) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kGameSettingsKey, L"QuickPlay");
    return;
  }
  const DWORD one = 1;
  RegSetKeyValueW(HKEY_CURRENT_USER, kGameSettingsKey, L"QuickPlay", REG_DWORD, &one, sizeof one);
}

// The CPU `process` uses over the next `ms` milliseconds, or a negative number.
double CpuOver(HANDLE process, int ms) {
  const double before = CpuMilliseconds(process);
  Sleep(ms);
  const double after = CpuMilliseconds(process);
  return before < 0 || after < 0 ? -1 : after - before;
}

// Our game: the time from a move's second key to its board painted, over the
// moves of a whole deal, against a key that changes nothing; its idle CPU.
// With the cards travelling (Quick play off) the first paint after the key
// is the first frame of the travel (the chosen card untinted and on its
// way); with Quick play it is the finished board. Off, the first moves also
// give the CPU of the second a move's travel lies in, and of the second after.
void GameRounds(bool quickPlay) {
  SetQuickPlay(quickPlay);
  Session session;
  // A fresh game shows no deal yet: F3 asks for one at once.
  HWND fresh = session.StartFreeCell();
  if (fresh && BringToFront(fresh)) PressKey(VK_F3);
  HWND dialog = WaitForTopWindow(L"Game Number");
  if (dialog && BringToFront(dialog)) {
    TypeText(L"3");
    PressKey(VK_RETURN);
  }
  if (!WaitForShownDeal(3)) {
    std::printf("ui_bench: our game did not deal\n");
    return;
  }
  HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
  BringToFront(game);
  std::vector<double> moves, baseline;
  for (int round = 0; round < 30; ++round) {
    auto begin = Clock::now();
    PressKey(VK_ESCAPE);  // no card chosen: nothing to drop
    if (WaitRepainted(game)) baseline.push_back(MillisecondsSince(begin));
  }
  const std::string keys = game::testing::kDealThreeSolution;
  std::vector<double> travelling, landed;
  size_t first = 0;
  if (!quickPlay) {
    for (; first < 10; first += 2) {
      PressKey(static_cast<WORD>(VkKeyScanA(keys[first]) & 0xff));
      WaitRepainted(game);
      SendKeyNow(static_cast<WORD>(VkKeyScanA(keys[first + 1]) & 0xff));
      travelling.push_back(CpuOver(session.FreeCellProcess(), 1000));
      landed.push_back(CpuOver(session.FreeCellProcess(), 1000));
    }
    std::printf(
        "Our game, CPU in the second after a move's key (its cards travel): median %.0f ms; "
        "in the second after that: median %.0f ms, worst %.0f ms over %zu moves\n",
        Median(travelling), Median(landed), *std::max_element(landed.begin(), landed.end()),
        landed.size());
  }
  std::vector<double> changed;  // the key to the first pixels of the table changed
  for (size_t at = first; at + 1 < keys.size() && !FindTopWindow(L"Game Over"); at += 2) {
    PressKey(static_cast<WORD>(VkKeyScanA(keys[at]) & 0xff));
    WaitRepainted(game);
    // Every other move: the paint, or the pixels, each looked at alone.
    const bool byPixels = at / 2 % 2 == 1;
    const std::vector<uint32_t> shown = byPixels ? TablePixels(game) : std::vector<uint32_t>{};
    auto begin = Clock::now();
    SendKeyNow(static_cast<WORD>(VkKeyScanA(keys[at + 1]) & 0xff));
    if (!byPixels) {
      if (WaitRepainted(game)) moves.push_back(MillisecondsSince(begin));
      continue;
    }
    while (TablePixels(game) == shown && MillisecondsSince(begin) < 2000) SwitchToThread();
    if (MillisecondsSince(begin) < 2000) changed.push_back(MillisecondsSince(begin));
  }
  std::printf(
      "Our game, %s, key to the board painted with the move (%s): median %.2f ms, worst %.2f ms "
      "over %zu moves\n",
      quickPlay ? "Quick play" : "cards travelling",
      quickPlay ? "finished" : "the travel's first frame", Median(moves),
      moves.empty() ? 0 : *std::max_element(moves.begin(), moves.end()), moves.size());
  std::printf(
      "Our game, %s, key to the table's first changed pixels: median %.2f ms, worst %.2f ms "
      "over %zu moves\n",
      quickPlay ? "Quick play" : "cards travelling", Median(changed),
      changed.empty() ? 0 : *std::max_element(changed.begin(), changed.end()), changed.size());
  std::printf("Our game, a key that changes nothing:             median %.2f ms over %zu\n",
              Median(baseline), baseline.size());
  if (!baseline.empty() && Median(baseline) > 0) {
    std::printf("Ratio: %.2f\n", Median(moves) / Median(baseline));
  }
  // The win's last moves home travel one after another for about three
  // seconds: the idle time starts once they have landed.
  if (!quickPlay) Sleep(3000);
  PrintIdleCpu(quickPlay ? "our game, Quick play" : "our game", session.FreeCellProcess());
  SetQuickPlay(false);
}

// Anonymous, and a second player at a deal of their own to switch to.
dlm::AppData TwoPlayers(int16_t otherDeal) {
  dlm::AppData data;
  data.Header.PlayerCount = 2;
  data.SkipCounts = {0, 0};
  data.Players = {{"Anonymous", "", 1, 3000, 0, {0}}, {"Bench", "", otherDeal, 3000, 0, {0}}};
  return data;
}

// Player button to Player Selection showing, then the other player chosen
// with the arrow keys and OK clicked, to our game showing that player's
// deal. `deals` are the two players' deals, by list position.
void PlayerRound(const Session& session, const int16_t deals[2], std::vector<double>& opening,
                 std::vector<double>& ok) {
  BringToFront(session.MainWindow());
  auto begin = Clock::now();
  Click(session.PlayerButton());
  HWND window = WaitForTopWindow(L"Player Selection");
  if (!window) return;
  opening.push_back(MillisecondsSince(begin));
  HWND list = ControlAfterLabel(window, L"&Player:");
  const int chosen = 1 - ComboSelection(list);
  BringToFront(window);
  PressKey(chosen == 1 ? VK_DOWN : VK_UP);
  if (!WaitFor([&] { return ComboSelection(list) == chosen; })) return;
  begin = Clock::now();
  Click(FindControl(window, L"&OK"));
  if (WaitForShownDeal(deals[chosen])) ok.push_back(MillisecondsSince(begin));
}

// Time from a key going in until `box` shows `length` characters; each
// look is a message the window's thread must answer, so a thread held up
// by a digest would show here.
// One key as a keyboard sends it, Shift included, in one call: unlike the
// driver's TypeText, no wait for the focus to settle comes first, so the
// figure is the program's own time from the key to the text.
void SendKey(wchar_t key) {
  const SHORT scan = VkKeyScanW(key);
  const bool shift = (HIBYTE(scan) & 1) != 0;
  auto input = [](WORD virtualKey, bool up) {
    INPUT one{};
    one.type = INPUT_KEYBOARD;
    one.ki.wVk = virtualKey;
    one.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return one;
  };
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(input(VK_SHIFT, false));
  inputs.push_back(input(LOBYTE(scan), false));
  inputs.push_back(input(LOBYTE(scan), true));
  if (shift) inputs.push_back(input(VK_SHIFT, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

double KeyToText(HWND box, wchar_t key, size_t length) {
  const auto begin = Clock::now();
  SendKey(key);
  while (ControlText(box).size() < length) {
    if (MillisecondsSince(begin) > 10000) return -1;
    // Looking without pause would take a core from the program on a small
    // machine; the pause is far below the figure's resolution.
    Sleep(0);
  }
  return MillisecondsSince(begin);
}

void Fail(const char* what) { std::printf("ui_bench: %s\n", what); }

// A player with a 12-character password; Current Password typed at a brisk
// 80 ms a key. Prints the longest key-to-text time and the time from the
// last key to the focus on OK, against one digest's time.
void PasswordRounds(int rounds) {
  const std::string password = "Abcdefghijk1";
  dlm::AppData data = TwoPlayers(5000);
  auto digestBegin = Clock::now();
  data.Players[1].Password = dlm::MakePasswordDigest(password);
  std::vector<double> digest{MillisecondsSince(digestBegin)};
  for (int i = 0; i < 3; ++i) {
    digestBegin = Clock::now();
    dlm::PasswordMatches(password, data.Players[1].Password);
    digest.push_back(MillisecondsSince(digestBegin));
  }
  // The check the window makes, stoppable, of our own.
  std::vector<double> ownDigest;
  for (int i = 0; i < 3; ++i) {
    digestBegin = Clock::now();
    dlm::PasswordMatchesUnlessStopped(password, data.Players[1].Password, {});
    ownDigest.push_back(MillisecondsSince(digestBegin));
  }
  // A third player without a password, for the same typing into New
  // Password, which checks nothing: the figure the desktop itself costs.
  data.Players.push_back({"Open", "", 1, 3000, 0, {0}});
  data.SkipCounts.push_back(0);
  data.Header.PlayerCount = 3;
  Session session;
  session.WriteDataFile(data);
  if (!session.StartDealminder() || !WaitForShownDeal(1)) {
    std::printf("ui_bench: Dealminder did not start\n");
    return;
  }
  std::vector<double> longestKey, longestPlainKey, toOK;
  for (int round = 0; round < rounds; ++round) {
    HWND window = session.OpenPlayerSelection();
    if (!window) return Fail("Player Selection did not open");
    HWND list = ControlAfterLabel(window, L"&Player:");
    auto select = [&](int position) {
      while (ComboSelection(list) != position) {
        const int was = ComboSelection(list);
        PressKey(was < position ? VK_DOWN : VK_UP);
        if (!WaitFor([&] { return ComboSelection(list) != was; })) return false;
      }
      return true;
    };
    if (!select(2)) return Fail("no third player");
    HWND newBox = ControlAfterLabel(window, L"&New Password:");
    Click(newBox);
    if (!WaitFor([&] { return FocusedControlOf(window) == newBox; })) {
      return Fail("New Password took no focus");
    }
    double longestPlain = 0;
    for (size_t typed = 1; typed <= password.size(); ++typed) {
      const auto keyBegin = Clock::now();
      const double took = KeyToText(newBox, static_cast<wchar_t>(password[typed - 1]), typed);
      if (took < 0) return Fail("a key did not reach New Password");
      longestPlain = std::max(longestPlain, took);
      while (MillisecondsSince(keyBegin) < 80) Sleep(1);
    }
    longestPlainKey.push_back(longestPlain);
    SelectAll(newBox);
    PressKey(VK_DELETE);
    if (!WaitFor([&] { return ControlText(newBox).empty() && IsEnabled(list); })) {
      return Fail("New Password did not empty");
    }
    PressKey('P', true);  // Alt+P: the list
    if (!WaitFor([&] { return FocusedControlOf(window) == list; }) || !select(1)) {
      return Fail("no second player");
    }
    HWND box = ControlAfterLabel(window, L"Current Pass&word:");
    HWND ok = FindControl(window, L"&OK");
    Click(box);
    if (!WaitFor([&] { return FocusedControlOf(window) == box; })) {
      return Fail("Current Password took no focus");
    }
    double longest = 0;
    for (size_t typed = 1; typed <= password.size(); ++typed) {
      const auto keyBegin = Clock::now();
      const double took = KeyToText(box, static_cast<wchar_t>(password[typed - 1]), typed);
      if (took < 0) return Fail("a key did not reach Current Password");
      longest = std::max(longest, took);
      if (typed == password.size()) {
        if (!WaitFor([&] { return FocusedControlOf(window) == ok; })) {
          return Fail("the right password did not move the focus to OK");
        }
        toOK.push_back(MillisecondsSince(keyBegin));
      } else {
        while (MillisecondsSince(keyBegin) < 80) Sleep(1);  // the typist's pace
      }
    }
    longestKey.push_back(longest);
    PressKey(VK_RETURN);
    WaitFor([&] { return !IsWindow(window); });
    WaitForQuiet();
  }
  std::printf(
      "One digest (600000 iterations) in this process, the platform's: median %.0f ms "
      "over %zu; the window's own stoppable check: median %.0f ms over %zu\n",
      Median(digest), digest.size(), Median(ownDigest), ownDigest.size());
  std::printf(
      "Longest key-to-text in New Password (no checks), 12 keys at 80 ms: median %.1f ms, "
      "worst %.1f ms over %zu rounds\n",
      Median(longestPlainKey), *std::max_element(longestPlainKey.begin(), longestPlainKey.end()),
      longestPlainKey.size());
  std::printf(
      "Longest key-to-text in Current Password, 12 keys at 80 ms: median %.1f ms, "
      "worst %.1f ms over %zu rounds\n",
      Median(longestKey), *std::max_element(longestKey.begin(), longestKey.end()),
      longestKey.size());
  std::printf(
      "Last key of the right password to the focus on OK: median %.0f ms, worst %.0f ms "
      "(goal: one digest + 50 ms = %.0f ms)\n",
      Median(toOK), *std::max_element(toOK.begin(), toOK.end()), Median(digest) + 50);
}

constexpr wchar_t kDealUntold[] =
    L"The solver could not tell whether this deal can be won. Press Ctrl+H to search longer.";

bool IsVerdict(const std::wstring& status) {
  return status == L"This deal can be won." || status == L"This deal cannot be won." ||
         status == kDealUntold;
}

// F3, the number, Enter, as a user asks for a deal; the time from the Enter
// until the deal is up with its verdict on the status line, or a negative
// number. Timed from the Enter: the driver's waits for the focus to settle
// after F3 and in the Game Number box (a few hundred ms under Wine) are not
// the game's.
double DealToVerdict(HWND game, int deal, std::wstring& verdict, double* shown = nullptr,
                     double timeout = 5000) {
  BringToFront(game);
  PressKey(VK_F3);
  // A deal on the board may first ask whether to resign it: yes.
  WaitFor([] { return FindTopWindow(L"Game Number") || FindTopWindow(L"FreeCell"); });
  if (HWND question = FindTopWindow(L"FreeCell"); question && BringToFront(question)) {
    PressKey(VK_RETURN);
  }
  HWND dialog = WaitForTopWindow(L"Game Number");
  if (!dialog || !BringToFront(dialog)) {
    std::printf("ui_bench: F3 brought no Game Number\n");
    return -1;
  }
  TypeText(std::to_wstring(deal));
  LetFocusChangesLand();
  const auto begin = Clock::now();
  SendKeyNow(VK_RETURN);
  // Looks every millisecond: finer than the goal, and leaves the cores to
  // the solver on a small machine.
  while (!(ShownDeal() == deal && !FindTopWindow(L"Game Number") &&
           IsVerdict(verdict = GameStatus(game)))) {
    if (MillisecondsSince(begin) > timeout) return -1;
    if (shown && *shown < 0 && ShownDeal() == deal && !FindTopWindow(L"Game Number")) {
      *shown = MillisecondsSince(begin);
    }
    Sleep(1);
  }
  const double took = MillisecondsSince(begin);
  if (shown && *shown < 0) *shown = took;  // the verdict came with the deal
  return took;
}

struct Memory {
  double peakWorkingSet = -1, peakPagefile = -1;  // MB
  double workingSet = -1, pagefile = -1;          // MB, now
};

Memory PeakMemory(HWND game) {
  Memory memory;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ProcessOf(game));
  if (!process) return memory;
  PROCESS_MEMORY_COUNTERS counters{};
  if (GetProcessMemoryInfo(process, &counters, sizeof(counters))) {
    memory.peakWorkingSet = counters.PeakWorkingSetSize / 1048576.0;
    memory.peakPagefile = counters.PeakPagefileUsage / 1048576.0;
    memory.workingSet = counters.WorkingSetSize / 1048576.0;
    memory.pagefile = counters.PagefileUsage / 1048576.0;
  }
  CloseHandle(process);
  return memory;
}

// Ctrl+H on a deal the automatic search could not tell: the time to the
// longer search's answer (a hint or "cannot"), or a negative number.
double LongerSearch(HWND game, std::wstring& answer) {
  const auto begin = Clock::now();
  SendKeyNow('H', false, false, true);
  for (;;) {
    answer = GameStatus(game);
    if (answer.starts_with(L"Hint: ") || answer == L"This deal cannot be won." ||
        answer.starts_with(L"The longer search")) {
      return MillisecondsSince(begin);
    }
    if (MillisecondsSince(begin) > 300000) return -1;
    Sleep(10);
  }
}

// A position with all four free cells full, made from `deal` by the moves
// `keys` (the game's keys, typed at once so that the positions on the way
// are not searched to their caps), each in a fresh game: the peak memory
// of the deal's search and then of the position's, above the fresh game,
// and the memory after the next easy deal.
void FullFreeCells(int deal, const wchar_t* keys) {
  Session session;
  HWND game = session.StartFreeCell() ? FindWindowW(L"DealminderFreeCell", nullptr) : nullptr;
  if (!game) return Fail("our game did not start");
  WaitForQuiet();
  const Memory fresh = PeakMemory(game);
  std::wstring verdict;
  if (DealToVerdict(game, deal, verdict, nullptr, 60000) < 0) return Fail("no verdict on the deal");
  const Memory dealt = PeakMemory(game);
  const auto begin = Clock::now();
  TypeText(keys);
  std::wstring answer;
  for (;;) {
    answer = GameStatus(game);
    if (answer.starts_with(L"This position can") || answer.starts_with(L"This position cannot") ||
        answer.starts_with(L"The solver could not tell whether this position")) {
      break;
    }
    if (MillisecondsSince(begin) > 60000) return Fail("no verdict on the position");
    Sleep(10);
  }
  const double took = MillisecondsSince(begin);
  const Memory searched = PeakMemory(game);
  std::printf(
      "Deal %d then %ls: \"%ls\" after %.0f ms; peak above a fresh game: working set "
      "%.1f MB after the deal, %.1f MB after the position (goal: < 100 MB)\n",
      deal, keys, answer.c_str(), took, dealt.peakWorkingSet - fresh.workingSet,
      searched.peakWorkingSet - fresh.workingSet);
  DealToVerdict(game, 1, verdict);
  WaitForQuiet();
  const Memory easy = PeakMemory(game);
  std::printf("  then deal 1: working set %.1f MB above a fresh game (goal: < 30 MB)\n",
              easy.workingSet - fresh.workingSet);
}

// One hard deal in `game`, whose memory when fresh was `fresh`.
void HardDeal(HWND game, int deal, const Memory& fresh) {
  std::wstring verdict;
  const double automatic = DealToVerdict(game, deal, verdict, nullptr, 60000);
  const Memory searched = PeakMemory(game);
  std::printf(
      "Deal %d, Enter in Game Number to \"%ls\": %.0f ms; peak above a fresh game: working set "
      "%.1f MB, "
      "pagefile %.1f MB (goal: < 100 MB)\n",
      deal, verdict.c_str(), automatic, searched.peakWorkingSet - fresh.workingSet,
      searched.peakPagefile - fresh.pagefile);
  if (verdict != kDealUntold) return;
  std::wstring answer;
  const double longer = LongerSearch(game, answer);
  const Memory after = PeakMemory(game);
  std::printf(
      "  Ctrl+H's longer search to \"%ls\": %.1f s; peak above a fresh game: working "
      "set %.1f MB, pagefile %.1f MB (ceiling 1.5 GB)\n",
      answer.c_str(), longer / 1000, after.peakWorkingSet - fresh.workingSet,
      after.peakPagefile - fresh.pagefile);
  DealToVerdict(game, 1, verdict);
  WaitForQuiet();
  const Memory easy = PeakMemory(game);
  std::printf(
      "  then deal 1: working set %.1f MB, pagefile %.1f MB above a fresh game (goal: "
      "< 30 MB)\n",
      easy.workingSet - fresh.workingSet, easy.pagefile - fresh.pagefile);
}

// The hard deals, each in a fresh game: the automatic search's verdict and
// peak memory, the longer search's answer and time, and the memory an easy
// deal later, each against a fresh game.
void HardDeals() {
  for (int deal : {739671, -2, 517776, 57148}) {
    Session session;
    HWND game = session.StartFreeCell() ? FindWindowW(L"DealminderFreeCell", nullptr) : nullptr;
    if (!game) return Fail("our game did not start");
    WaitForQuiet();
    const Memory fresh = PeakMemory(game);
    HardDeal(game, deal, fresh);
  }
}

// Deals 1 to `deals` one after another in one game, Ctrl+H on every tenth,
// then 11982; the game's peak memory against a fresh game's.
void SolverRounds(int deals) {
  Memory fresh;
  {
    Session session;
    HWND game = session.StartFreeCell();
    if (game) WaitForQuiet();
    if (game) fresh = PeakMemory(game);
  }
  Session session;
  HWND game = session.StartFreeCell() ? FindWindowW(L"DealminderFreeCell", nullptr) : nullptr;
  if (!game) return Fail("our game did not start");
  std::vector<double> verdicts, hints, shownDeals;
  int slowestDeal = 0, cannot = 0;
  double slowest = 0;
  std::wstring verdict;
  for (int deal = 1; deal <= deals; ++deal) {
    double shown = -1;
    const double took = DealToVerdict(game, deal, verdict, &shown);
    if (shown >= 0) shownDeals.push_back(shown);
    if (took < 0) {
      std::printf("ui_bench: deal %d showed no verdict (status \"%ls\", deal shown %d)\n", deal,
                  GameStatus(game).c_str(), ShownDeal());
      continue;
    }
    verdicts.push_back(took);
    if (verdict == L"This deal cannot be won.") ++cannot;
    if (took > slowest) slowest = took, slowestDeal = deal;
    if (deal % 10 == 0 && verdict == L"This deal can be won.") {
      const auto begin = Clock::now();
      SendKeyNow('H', false, false, true);  // PressKey's settling would be timed too
      while (!GameStatus(game).starts_with(L"Hint: ")) {
        if (MillisecondsSince(begin) > 30000) break;
        Sleep(1);
      }
      if (GameStatus(game).starts_with(L"Hint: ")) hints.push_back(MillisecondsSince(begin));
    }
  }
  std::printf(
      "Deals 1-%d, Enter in Game Number to the verdict shown: median %.1f ms, slowest %.1f ms "
      "(deal %d) over %zu "
      "(goal: median < 50 ms, slowest < 1000 ms); %d cannot be won\n",
      deals, Median(verdicts), slowest, slowestDeal, verdicts.size(), cannot);
  std::printf(
      "The same Enter to the deal shown (title), without waiting for the verdict: "
      "median %.1f ms over %zu\n",
      Median(shownDeals), shownDeals.size());
  const double unwinnable = DealToVerdict(game, 11982, verdict);
  std::printf(
      "Deal 11982, Enter in Game Number to \"%ls\": %.1f ms (goal: \"This deal cannot be won.\" < "
      "1000 ms)\n",
      verdict.c_str(), unwinnable);
  std::printf(
      "Ctrl+H to the hint shown: median %.1f ms, slowest %.1f ms over %zu deals (goal: median < 50 "
      "ms)\n",
      Median(hints), hints.empty() ? 0 : *std::max_element(hints.begin(), hints.end()),
      hints.size());
  const Memory searched = PeakMemory(game);
  std::printf(
      "Peak memory of freecell.exe: working set %.1f MB, pagefile %.1f MB; a fresh game: %.1f MB, "
      "%.1f MB; above it: %.1f MB, %.1f MB (goal: < 100 MB)\n",
      searched.peakWorkingSet, searched.peakPagefile, fresh.peakWorkingSet, fresh.peakPagefile,
      searched.peakWorkingSet - fresh.peakWorkingSet, searched.peakPagefile - fresh.peakPagefile);
}

// The card painter, in this process: deal 3's full board as our game's board
// painter draws it (the table, the eight slots, every card) into a
// 1920 x 1080 bitmap like the window's. Cold: every face rendered at the
// board's card size in the background, as the game's window has it, and a
// first paint with nothing kept (rendered where asked, the background
// helping). Warm: the paints after that, from the cache. Resized: a paint
// at a new size by a window registered for repaints, as the game's is,
// which draws the kept size stretched while the new one renders.
void CardRounds() {
  constexpr int kWidth = 1920;
  constexpr int kHeight = 1080;
  HDC screen = GetDC(nullptr);
  dlm::win::UniqueDc dc(CreateCompatibleDC(screen));
  dlm::win::UniqueGdi<HBITMAP> bitmap(CreateCompatibleBitmap(screen, kWidth, kHeight));
  ReleaseDC(nullptr, screen);
  dlm::win::Selection useBitmap(dc.get(), bitmap.get());
  dlm::win::UniqueGdi<HBRUSH> table(CreateSolidBrush(game::win::kTableColor));
  const game::Board board = game::Board::Deal(3);
  auto rect = [](const game::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; };
  auto paint = [&](int width, int height) {
    const game::Geometry g = game::Geometry::For(width, height);
    RECT all = {0, 0, width, height};
    FillRect(dc.get(), &all, table.get());
    for (int i = 0; i < 8; ++i) game::win::DrawCardSlot(dc.get(), rect(g.TopSlot(i)));
    for (int c = 0; c < game::kColumns; ++c) {
      const auto& column = board.Column(c);
      for (size_t k = 0; k < column.size(); ++k) {
        game::win::DrawCard(dc.get(), rect(g.ColumnCard(c, k, column.size())), column[k],
                            k + 1 == column.size() && c == 0);
      }
    }
    GdiFlush();
  };
  auto waitReady = [](const game::Geometry& g) {
    const auto begin = Clock::now();
    while (!game::win::CardFacesReady(g.cardWidth, g.cardHeight) &&
           MillisecondsSince(begin) < 10000) {
      Sleep(1);
    }
    return MillisecondsSince(begin);
  };
  const game::Geometry g = game::Geometry::For(kWidth, kHeight);

  game::win::DropCardFaces();
  game::win::PrepareCardFaces(g.cardWidth, g.cardHeight);
  const double fill = waitReady(g);
  game::win::DropCardFaces();
  auto begin = Clock::now();
  paint(kWidth, kHeight);
  const double cold = MillisecondsSince(begin);
  waitReady(g);
  std::vector<double> warm;
  for (int round = 0; round < 60; ++round) {
    begin = Clock::now();
    paint(kWidth, kHeight);
    warm.push_back(MillisecondsSince(begin));
  }

  HWND window =
      CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  game::win::RepaintWhenCardFacesReady(window);
  std::vector<double> resized;
  for (int round = 1; round <= 10; ++round) {
    const int width = kWidth - 10 * round;
    const int height = kHeight - 10 * round;
    begin = Clock::now();
    paint(width, height);
    resized.push_back(MillisecondsSince(begin));
    waitReady(game::Geometry::For(width, height));
  }
  DestroyWindow(window);
  std::printf(
      "Card faces at %d x %d (a 1920 x 1080 board): all 53 rendered in the background in %.1f ms "
      "(%u threads); a first paint of the board with none kept %.1f ms; the board painted from the "
      "cache: median %.2f ms over %zu (goal: < 8 ms); a paint at a new size while it renders "
      "(stand-ins): median %.2f ms, slowest %.2f ms over %zu\n",
      g.cardWidth, g.cardHeight, fill, std::thread::hardware_concurrency(), cold, Median(warm),
      warm.size(), Median(resized), *std::max_element(resized.begin(), resized.end()),
      resized.size());
}

}  // namespace

int main(int argc, char** argv) {
  // "cards": only the card painter's figures.
  CardRounds();
  if (argc > 1 && std::string(argv[1]) == "cards") return 0;
  // "solver [deals]": only our game's solver figures, over deals 1-1000 or fewer.
  if (argc > 1 && std::string(argv[1]) == "solver") {
    SolverRounds(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000);
    HardDeals();
    // The full-free-cell positions that the automatic search stores the most
    // bytes a position on, of those it leaves open (natively, of deals
    // 1-2300 and -1 to -4, each with four sets of moves, and 57148).
    FullFreeCells(178, L"2a4b6c8d");
    FullFreeCells(57148, L"5a6b7c8d");
    FullFreeCells(-2, L"1a2b3c4d");
    return 0;
  }
  // "passwords": only the password figures.
  if (argc > 1 && std::string(argv[1]) == "passwords") {
    PasswordRounds(8);
    return 0;
  }
  // "game": only our game's figures.
  GameRounds(false);
  GameRounds(true);
  if (argc > 1 && std::string(argv[1]) == "game") return 0;
  const int rounds = 30;
  const int16_t otherDeal = 5000;
  std::vector<double> next, baseline, start, startRunning, playerOpening, playerOK;

  {
    Session session;
    session.WriteDataFile(TwoPlayers(otherDeal));
    if (!session.StartDealminder() || !WaitForShownDeal(1)) {
      std::printf("ui_bench: Dealminder did not start\n");
      return 0;
    }
    HWND nextButton = session.Control(L"&Next");
    for (int deal = 2; deal < 2 + rounds; ++deal) {
      BringToFront(session.MainWindow());
      auto begin = Clock::now();
      Click(nextButton);
      if (WaitForShownDeal(deal)) next.push_back(MillisecondsSince(begin));
    }
    // The driver itself: activate our game and type what Dealminder types.
    for (int deal = 1000; deal < 1000 + rounds; ++deal) {
      BringToFront(session.MainWindow());
      auto begin = Clock::now();
      HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
      BringToFront(game);
      PressKey(VK_SPACE, true);
      PressKey('R');
      PressKey(VK_F3);
      PressKey(VK_RETURN);  // yes, resign this game
      TypeText(std::to_wstring(deal));
      PressKey(VK_RETURN);
      if (WaitForShownDeal(deal)) baseline.push_back(MillisecondsSince(begin));
    }
    std::printf("Next click to our game showing the deal: median %.1f ms over %zu\n", Median(next),
                next.size());
    std::printf("Driver typing the same keys itself:      median %.1f ms over %zu\n",
                Median(baseline), baseline.size());
    if (!baseline.empty()) std::printf("Ratio: %.2f\n", Median(next) / Median(baseline));

    // Anonymous has moved on to the last deal that Next showed.
    const int16_t deals[2] = {static_cast<int16_t>(1 + rounds), otherDeal};
    for (int round = 0; round < rounds; ++round)
      PlayerRound(session, deals, playerOpening, playerOK);
    std::printf("Player click to Player Selection showing: median %.1f ms over %zu\n",
                Median(playerOpening), playerOpening.size());
    std::printf("OK to our game showing the chosen deal:    median %.1f ms over %zu\n",
                Median(playerOK), playerOK.size());
    if (!next.empty()) {
      std::printf("Ratio to the Next click (%.1f ms): %.2f\n", Median(next),
                  Median(playerOK) / Median(next));
    }

    PrintIdleCpu("main window", session.DealminderProcess());
    if (HWND selection = session.OpenPlayerSelection()) {
      PrintIdleCpu("Player Selection open", session.DealminderProcess());
      Click(FindControl(selection, L"&OK"));
      WaitFor([&] { return !IsWindow(selection); });
      WaitForQuiet();
    }
    Click(session.Control(L"&Add"));
    if (WaitForTopWindow(L"Add Skips")) {
      PrintIdleCpu("Add Skips open", session.DealminderProcess());
    }
  }

  for (int i = 0; i < 5; ++i) {
    Session session;
    auto begin = Clock::now();
    if (session.StartDealminder() && WaitForShownDeal(1)) start.push_back(MillisecondsSince(begin));
  }
  for (int i = 0; i < 5; ++i) {
    Session session;
    session.StartFreeCell();
    auto begin = Clock::now();
    if (session.StartDealminder() && WaitForShownDeal(1))
      startRunning.push_back(MillisecondsSince(begin));
  }
  std::printf("Start to first deal shown, FreeCell not running: median %.0f ms over %zu\n",
              Median(start), start.size());
  std::printf("Start to first deal shown, FreeCell running:     median %.0f ms over %zu\n",
              Median(startRunning), startRunning.size());
  return 0;
}
