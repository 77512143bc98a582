// Dealminder driving our game: showing a deal whatever the game is showing,
// starting the game from the stored path, and searching the drives for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/text_win.h"
#include "tests/support/driver.h"
#include "tests/support/key_target.h"
#include "tests/unit/game_solutions.h"

// After <windows.h>, which driver.h brings.
#include <tlhelp32.h>

namespace e2e {
namespace {

constexpr wchar_t kGameClass[] = L"DealminderFreeCell";
constexpr wchar_t kInstalledGame[] = L"c:\\windows\\freecell.exe";
constexpr wchar_t kSearchPromptTitle[] = L"Search for FreeCell";
constexpr wchar_t kSearchPromptFirstLine[] = L"About to search for FreeCell executable file.";

using dlm::win::Narrow;
using dlm::win::Widen;

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

dlm::AppData OnePlayerAt(int16_t game, const std::string& freeCellPath) {
  dlm::AppData data;
  data.Header.FreeCellPath = freeCellPath;
  data.SkipCounts = {0};
  data.Players = {{"Anonymous", "", game, 3000, 0, {0}}};
  return data;
}

// Our game's main windows, whatever they show.
std::vector<HWND> GameWindows() {
  std::vector<HWND> found;
  for (HWND hwnd = FindWindowExW(nullptr, nullptr, kGameClass, nullptr); hwnd;
       hwnd = FindWindowExW(nullptr, hwnd, kGameClass, nullptr)) {
    if (IsWindowVisible(hwnd)) found.push_back(hwnd);
  }
  return found;
}

// The program file a window's process was started from.
std::wstring ProgramOf(HWND window) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessOf(window));
  if (!process) return {};
  wchar_t path[MAX_PATH] = L"";
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(process, 0, path, &size)) size = 0;
  CloseHandle(process);
  return std::wstring(path, size);
}

// Ends our game as a crash would: no question, no trace left for Dealminder.
bool EndGame() {
  for (HWND game : GameWindows()) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, ProcessOf(game))) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }
  return WaitFor([] { return GameWindows().empty(); });
}

// The shown top-level windows by title, the front one marked, for failures.
std::string ShownWindows() {
  std::string shown;
  HWND front = GetForegroundWindow();
  for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    if (!IsWindowVisible(hwnd)) continue;
    shown += (hwnd == front ? " *\"" : " \"") + Narrow(WindowTitle(hwnd)) + "\"";
  }
  return shown;
}

// Settled after a deal was asked for: the deal is up, our game has one main
// window and none of its dialogs or questions is left open.
void ExpectSettledOn(int deal) {
  EXPECT_TRUE(WaitForShownDeal(deal, 20s)) << "windows:" << ShownWindows();
  EXPECT_TRUE(WaitForQuiet());
  EXPECT_EQ(ShownDeal(), deal);
  EXPECT_EQ(GameWindows().size(), 1u);
  for (const wchar_t* dialog : {L"Game Over", L"Game Number", L"FreeCell"}) {
    EXPECT_EQ(FindTopWindow(dialog), nullptr) << Narrow(dialog) << " left open";
  }
}

// Dealminder started straight, for starts that stop at a question before its
// main window shows; ended with the test when still running.
class DealminderProcess {
 public:
  explicit DealminderProcess(const Session& session) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring exe = session.Directory() + L"\\dealminder.exe";
    std::wstring command = L"\"" + exe + L"\"";
    if (CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       session.Directory().c_str(), &startup, &process)) {
      CloseHandle(process.hThread);
      process_ = process.hProcess;
      pid_ = process.dwProcessId;
    }
  }
  ~DealminderProcess() {
    if (!process_) return;
    if (Running()) {
      TerminateProcess(process_, 1);
      WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
  }
  DealminderProcess(const DealminderProcess&) = delete;
  DealminderProcess& operator=(const DealminderProcess&) = delete;

  bool Started() const { return process_ != nullptr; }
  bool Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
  bool WaitForExit(std::chrono::milliseconds timeout = 15s) const {
    return process_ &&
           WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
  }
  // A top-level window of this process with this title, once it shows.
  HWND WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout = 15s) const {
    HWND found = nullptr;
    WaitFor(
        [&] {
          for (HWND hwnd : TopWindowsStartingWith(title)) {
            if (ProcessOf(hwnd) == pid_ && WindowTitle(hwnd) == title) found = hwnd;
          }
          return found != nullptr;
        },
        timeout);
    return found;
  }

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};

// ---------------------------------------------------------------------------
// Showing a deal whatever our game shows at the time.

struct Stage {
  const char* id;  // names the test case
  const char* name;
  // Brings our game to the stage, with Dealminder up on deal 1.
  bool (*setUp)(Session& session);
  const wchar_t* button;
  int expectedDeal;
};

bool DealInProgress(Session&) { return ShownDeal() == 1; }

bool GameNumberOpen(Session&) { return OpenGameNumber() != nullptr; }

bool GameOverOpen(Session&) {
  HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
  if (!game) return false;
  PostMessageW(game, RegisterWindowMessageW(L"FreeCell.WinCurrentDeal"), 0, 0);
  return WaitForTopWindow(L"Game Over") != nullptr;
}

// The player pressed F2 in our game during the deal: its question whether to
// resign it is open.
bool ResignQuestionOpen(Session&) {
  HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
  if (!game || !BringToFront(game)) return false;
  PressKey(VK_F2);
  return WaitForTopWindow(L"FreeCell") != nullptr;
}

// A deal our game chose itself (F2, Yes to resign), won: its "Game Over"
// dialog's Select game box is unchecked, so Yes there would deal at random.
bool GameOverAfterNewGame(Session& session) {
  if (!ResignQuestionOpen(session)) return false;
  PressKey(VK_RETURN);
  if (!WaitFor([] { return FindTopWindow(L"FreeCell") == nullptr; })) return false;
  return GameOverOpen(session);
}

bool NoDealYet(Session& session) {
  if (!EndGame() || !session.StartFreeCell()) return false;
  return FindTopWindow(L"FreeCell") != nullptr && ShownDeal() == 0;
}

bool NotRunning(Session&) { return EndGame(); }

// Deal 1 is up, dealt through Select Game, so it is in progress: our game asks
// whether to resign it, and a win leads back to "Game Number". Restart is
// taken where it shows: where the game shows no deal.
const Stage kStages[] = {
    {"GameOverNext", "Game Over dialog open", GameOverOpen, L"&Next", 2},
    {"GameNumberNext", "Game Number dialog open", GameNumberOpen, L"&Next", 2},
    {"DealInProgressNext", "deal in progress (resign question)", DealInProgress, L"&Next", 2},
    {"ResignQuestionOpenNext", "resign question left open", ResignQuestionOpen, L"&Next", 2},
    {"GameOverAfterNewGameNext", "Game Over of a deal not selected", GameOverAfterNewGame, L"&Next",
     2},
    {"NoDealNext", "title FreeCell, no deal yet", NoDealYet, L"&Next", 2},
    {"NoDealRestart", "title FreeCell, no deal yet", NoDealYet, L"&Restart", 1},
    {"NotRunningNext", "game not running", NotRunning, L"&Next", 2},
    {"NotRunningRestart", "game not running", NotRunning, L"&Restart", 1},
};

class FreeCellControlStageTest : public ::testing::TestWithParam<Stage> {
 protected:
  Session session;
};

TEST_P(FreeCellControlStageTest, ShowsTheDealAndLeavesNoDialogOpen) {
  const Stage& stage = GetParam();
  SCOPED_TRACE(testing::Message() << stage.name << ", " << Narrow(stage.button));
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(1));
  ASSERT_TRUE(stage.setUp(session)) << "could not bring the game to the stage";

  Click(session.Control(stage.button));
  ExpectSettledOn(stage.expectedDeal);
  EXPECT_TRUE(session.DealminderRunning());
  EXPECT_EQ(ControlText(session.GameBox()), std::to_wstring(stage.expectedDeal));
  // The game shown is the one at the stored path, not a second start of it.
  if (!GameWindows().empty()) {
    EXPECT_TRUE(SamePath(ProgramOf(GameWindows().front()), kInstalledGame));
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, FreeCellControlStageTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                           return std::string(info.param.id);
                         });

// ---------------------------------------------------------------------------
// Clicks faster than the deals are shown, and a game that stops responding.

// Clicks in one burst, queued before Dealminder reads any, as a quick user's.
void ClickBurst(HWND control, int clicks) {
  ASSERT_TRUE(BringToFront(control));
  RECT rect{};
  GetWindowRect(control, &rect);
  std::vector<INPUT> inputs;
  for (int i = 0; i < clicks; ++i) {
    for (DWORD flags : {DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}}) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dx = MulDiv((rect.left + rect.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
      input.mi.dy = MulDiv((rect.top + rect.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
      input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

int StoredDeal(const Session& session) {
  dlm::AppData data;
  return session.ReadDataFile(data) ? data.Player(data.Header.CurrentPlayer).CurrentGame : -1;
}

class QuickClicksTest : public ::testing::Test {
 protected:
  Session session;
};

TEST_F(QuickClicksTest, EveryClickCountsAndTheBoxTheFileAndTheGameAgreeAfterwards) {
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(1));
  int expected = 1;
  for (int clicks : {2, 3}) {
    ClickBurst(session.Control(L"&Next"), clicks);
    expected += clicks;
    ExpectSettledOn(expected);
    EXPECT_EQ(ControlText(session.GameBox()), std::to_wstring(expected));
    EXPECT_EQ(StoredDeal(session), expected);
  }
}

// Dealminder answers a message within a second: it repaints and takes input.
bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
}

// A stopped game: the user is told by a notice that leaves Dealminder
// working, and the deal asked for last shows by itself once the game runs.
TEST_F(QuickClicksTest, AStoppedGameLeavesDealminderWorkingAndTheDealShowsOnceItRuns) {
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(1));
  ASSERT_EQ(GameWindows().size(), 1u);
  HWND main = session.MainWindow();
  StoppedProcess stopped(ProcessOf(GameWindows().front()));
  ASSERT_TRUE(stopped.Stopped());

  Click(session.Control(L"&Next"));
  HWND notice = WaitForTopWindow(L"Waiting for FreeCell");
  ASSERT_NE(notice, nullptr) << "the user was not told";
  // The notice is left open: Dealminder goes on working beside it.
  EXPECT_TRUE(IsWindowEnabled(main));
  for (int deal = 3; deal <= 4; ++deal) {
    Click(session.Control(L"&Next"));
    EXPECT_TRUE(WaitFor([&] { return ControlText(session.GameBox()) == std::to_wstring(deal); }));
    EXPECT_TRUE(Answers(main));
  }
  EXPECT_TRUE(WaitForQuiet());
  EXPECT_EQ(TopWindowsStartingWith(L"Waiting for FreeCell").size(), 1u) << "told more than once";
  EXPECT_EQ(StoredDeal(session), 4);
  EXPECT_EQ(GameWindows().size(), 1u) << "a second game was started";

  // Nothing clicked: the deal shows once the game runs, and the notice goes.
  stopped.Resume();
  ExpectSettledOn(4);
  EXPECT_TRUE(WaitFor([] { return FindTopWindow(L"Waiting for FreeCell") == nullptr; }));
  Click(session.Control(L"&Next"));
  ExpectSettledOn(5);
  EXPECT_EQ(StoredDeal(session), 5);
}

// A deal won in our game by keys alone, as a player who never touches the
// mouse wins it: Dealminder's Next moves on from its "Game Over".
TEST_F(QuickClicksTest, NextMovesOnFromADealWonByKeys) {
  session.WriteDataFile(OnePlayerAt(3, "c:\\windows\\freecell.exe"));
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(3));
  ASSERT_EQ(GameWindows().size(), 1u);
  ASSERT_TRUE(BringToFront(GameWindows().front()));
  const std::string keys = game::testing::kDealThreeSolution;
  TypeText(std::wstring(keys.begin(), keys.end()));
  ASSERT_NE(WaitForTopWindow(L"Game Over", 60s), nullptr) << "the deal was not won";

  Click(session.Control(L"&Next"));
  ExpectSettledOn(4);
  EXPECT_EQ(StoredDeal(session), 4);
}

// The same, typed in one go, and Next clicked while the deal's last cards
// still travel home one after another (19 of them, about three seconds):
// Dealminder's keys land in "Game Over" and "Game Number" as without them.
TEST_F(QuickClicksTest, NextWhileTheCardsOfAWinTravelHome) {
  // Quick play off, as the game starts by default.
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Dealminder\\FreeCell", L"QuickPlay");
  session.WriteDataFile(OnePlayerAt(3, "c:\\windows\\freecell.exe"));
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(3));
  ASSERT_EQ(GameWindows().size(), 1u);
  ASSERT_TRUE(BringToFront(GameWindows().front()));
  std::vector<Stroke> strokes;
  for (char key : std::string(game::testing::kDealThreeSolution)) {
    strokes.push_back({static_cast<WORD>(VkKeyScanA(key) & 0xff)});
  }
  TypeAhead(strokes);
  ASSERT_NE(WaitForTopWindow(L"Game Over", 60s), nullptr) << "the deal was not won";

  Click(session.Control(L"&Next"));
  ExpectSettledOn(4);
  EXPECT_EQ(StoredDeal(session), 4);
}

// ---------------------------------------------------------------------------
// Only FreeCell's own windows, in the states a player leaves them in.

class FreeCellOnlyTest : public ::testing::Test {
 protected:
  Session session;

  void Start() {
    ASSERT_NE(session.StartDealminder(), nullptr);
    ASSERT_TRUE(WaitForShownDeal(1));
    ASSERT_EQ(GameWindows().size(), 1u);
  }
  HWND Game() { return GameWindows().empty() ? nullptr : GameWindows().front(); }
  // By the game's window menu, as a user does.
  void Maximize(HWND game) {
    ASSERT_TRUE(BringToFront(game));
    PressKey(VK_SPACE, true);
    PressKey('X');
    ASSERT_TRUE(WaitFor([&] { return IsZoomed(game) != FALSE; }));
    ASSERT_TRUE(WaitForQuiet());
  }
  // What the game's status bar says ("3C chosen: ..." after a digit key).
  std::wstring GameStatus() { return ControlText(ChildOfClass(Game(), L"msctls_statusbar32")); }
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "; ";
  return joined;
}

// Another program's windows whose titles begin with FreeCell's words, in
// front of FreeCell: an editor on "FreeCell Game plan.txt", a browser tab on
// a solution. Nothing is typed into them, and closing Dealminder closes only
// FreeCell.
TEST_F(FreeCellOnlyTest, AnotherProgramsWindowWithFreeCellsWordsIsNeverTypedIntoNorClosed) {
  ASSERT_NO_FATAL_FAILURE(Start());
  dlm::test::KeyTarget solution(L"FreeCell Game 617 solution");
  dlm::test::KeyTarget plan(L"FreeCell Game plan.txt");
  ASSERT_TRUE(solution.Started() && plan.Started());
  ASSERT_TRUE(BringToFront(plan.Window()));

  for (int deal = 2; deal <= 3; ++deal) {
    Click(session.Control(L"&Next"));
    ExpectSettledOn(deal);
  }
  ASSERT_TRUE(BringToFront(session.MainWindow()));
  PressKey(VK_F4, true);
  ASSERT_TRUE(WaitFor([&] { return !session.DealminderRunning(); }, 20s));
  EXPECT_TRUE(WaitFor([] { return GameWindows().empty(); }, 15s)) << "FreeCell was not closed";

  for (dlm::test::KeyTarget* other : {&plan, &solution}) {
    EXPECT_FALSE(other->HasExited()) << "another program was closed";
    EXPECT_EQ(Joined(other->NewLines()), "") << "typed into another program";
  }
}

// FreeCell's Statistics (F4) or Options (F5) box left open: closed as its
// Cancel does, and the deal shows as from the board, no key on the board.
TEST_F(FreeCellOnlyTest, FreeCellsOwnBoxLeftOpenIsClosedAndTheDealShows) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Case {
    WORD key;
    const wchar_t* title;
  };
  int deal = 1;
  for (const Case c : {Case{VK_F4, L"FreeCell Statistics"}, Case{VK_F5, L"FreeCell Options"}}) {
    SCOPED_TRACE(Narrow(c.title));
    ASSERT_TRUE(BringToFront(Game()));
    PressKey(c.key);
    ASSERT_NE(WaitForTopWindow(c.title), nullptr);

    Click(session.Control(L"&Next"));
    ExpectSettledOn(++deal);
    EXPECT_EQ(FindTopWindow(c.title), nullptr) << "left open";
    EXPECT_EQ(GameStatus().find(L"chosen"), std::wstring::npos) << Narrow(GameStatus());
    EXPECT_EQ(ControlText(session.GameBox()), std::to_wstring(deal));
  }
}

// Every title a window shows while it lives, read often enough that none
// that stays for a tenth of a second goes unseen.
class TitleWatch {
 public:
  explicit TitleWatch(HWND window)
      : thread_([this, window] {
          while (!done_) {
            const std::wstring title = WindowTitle(window);
            {
              std::lock_guard lock(mutex_);
              if (std::find(seen_.begin(), seen_.end(), title) == seen_.end()) {
                seen_.push_back(title);
              }
            }
            std::this_thread::sleep_for(10ms);
          }
        }) {}
  ~TitleWatch() {
    done_ = true;
    thread_.join();
  }
  std::vector<std::wstring> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::vector<std::wstring> seen_;
  std::thread thread_;
};

// Text the user typed into the game's Game Number box and left there: the
// deal Dealminder shows next replaces it, wherever the caret is and whatever
// is selected.
TEST_F(FreeCellOnlyTest, TextLeftInTheGameNumberBoxIsReplacedByTheDeal) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Key {
    WORD key;
    bool shift;
  };
  const struct {
    const char* name;
    std::wstring left;       // typed into the box; empty: the next deal's own number
    std::vector<Key> moves;  // then the caret moves
  } cases[] = {
      {"caret at the end", L"123", {}},
      {"caret at the start", L"45", {{VK_HOME, false}}},
      {"part selected", L"789", {{VK_HOME, false}, {VK_RIGHT, true}}},
      {"a whole number", L"", {}},
  };
  int deal = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++deal;
    HWND dialog = OpenGameNumber();
    ASSERT_NE(dialog, nullptr);
    HWND box = ChildOfClass(dialog, L"Edit");
    ASSERT_NE(box, nullptr);
    const std::wstring left = c.left.empty() ? std::to_wstring(deal) : c.left;
    SelectAll(box);
    TypeText(left);
    for (const Key& move : c.moves) PressKey(move.key, false, move.shift);
    ASSERT_TRUE(WaitFor([&] { return ControlText(box) == left; }));

    {
      // No other deal on the way, not even for a moment.
      TitleWatch titles(Game());
      Click(session.Control(L"&Next"));
      ExpectSettledOn(deal);
      for (const std::wstring& title : titles.Seen()) {
        EXPECT_TRUE(title == L"FreeCell Game #" + std::to_wstring(deal - 1) ||
                    title == L"FreeCell Game #" + std::to_wstring(deal))
            << Narrow(title);
      }
    }
    EXPECT_EQ(ControlText(session.GameBox()), std::to_wstring(deal));
    EXPECT_EQ(FindTopWindow(L"Game not shown"), nullptr);
  }
  dlm::AppData stored;
  ASSERT_TRUE(session.ReadDataFile(stored));
  EXPECT_EQ(stored.Players.at(0).CurrentGame, deal);
}

// A maximized FreeCell stays maximized at every deal; a minimized one comes
// back as it was before (here: maximized).
TEST_F(FreeCellOnlyTest, AMaximizedFreeCellStaysMaximizedAndAMinimizedOneComesBack) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND game = Game();
  ASSERT_NO_FATAL_FAILURE(Maximize(game));

  // Next by its Alt key: a click could land on the game, which covers the
  // screen until Dealminder's window is drawn over it.
  const auto next = [&](int deal) {
    ASSERT_TRUE(BringToFront(session.MainWindow()));
    PressKey('N', true);
    ASSERT_TRUE(WaitFor([&] { return ControlText(session.GameBox()) == std::to_wstring(deal); }));
  };
  ASSERT_NO_FATAL_FAILURE(next(2));
  ExpectSettledOn(2);
  EXPECT_TRUE(IsZoomed(game)) << "restored to its normal size";

  ShowWindow(game, SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(game) != FALSE; }));
  ASSERT_TRUE(WaitForQuiet());
  ASSERT_NO_FATAL_FAILURE(next(3));
  ExpectSettledOn(3);
  EXPECT_FALSE(IsIconic(game));
  EXPECT_TRUE(IsZoomed(game));
}

// Dealminder restored while the game is not minimized (the user brought it
// back by itself, maximized): the game keeps its size.
TEST_F(FreeCellOnlyTest, RestoringDealminderLeavesAGameBroughtBackMaximizedAsItIs) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND game = Game();
  ASSERT_NO_FATAL_FAILURE(Maximize(game));

  ASSERT_TRUE(BringToFront(session.MainWindow()));
  PressKey(VK_SPACE, true);  // the window menu's Minimize: the game goes down too
  PressKey('N');
  ASSERT_TRUE(WaitFor([&] { return IsIconic(session.MainWindow()) && IsIconic(game); }));
  ASSERT_TRUE(WaitForQuiet());
  // Each brought back as from its task-bar button: the game first.
  ShowWindow(game, SW_RESTORE);
  ASSERT_TRUE(WaitFor([&] { return !IsIconic(game) && IsZoomed(game); }));
  ASSERT_TRUE(WaitForQuiet());
  ShowWindow(session.MainWindow(), SW_RESTORE);
  ASSERT_TRUE(WaitFor([&] { return IsIconic(session.MainWindow()) == FALSE; }));
  ASSERT_TRUE(WaitForQuiet());
  EXPECT_TRUE(IsZoomed(game)) << "restored to its normal size";
  EXPECT_EQ(ShownDeal(), 1);

  // Shown the next deal from there, it stays maximized too.
  Click(session.Control(L"&Next"));
  ExpectSettledOn(2);
  EXPECT_TRUE(IsZoomed(game));
}

// ---------------------------------------------------------------------------
// Starting the game from the stored path, and a stored path that fails.

class FreeCellLaunchTest : public ::testing::Test {
 protected:
  Session session;
  std::wstring copyDirectory = session.Directory() + L"\\Cards";
  std::wstring copy = copyDirectory + L"\\freecell.exe";

  ~FreeCellLaunchTest() override {
    // The copy cannot go while the game started from it runs.
    EndStrayPrograms();
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(copyDirectory.c_str());
  }
};

// Notepad's windows, of a stored path that starts Notepad.
std::vector<HWND> NotepadWindows() {
  std::vector<HWND> found;
  for (HWND hwnd = FindWindowExW(nullptr, nullptr, L"Notepad", nullptr); hwnd;
       hwnd = FindWindowExW(nullptr, hwnd, L"Notepad", nullptr)) {
    found.push_back(hwnd);
  }
  return found;
}

TEST_F(FreeCellLaunchTest, AStoredPathOfAnotherProgramStartsItOnceAndOffersTheSearch) {
  session.WriteDataFile(OnePlayerAt(9, "c:\\windows\\notepad.exe"));
  const std::vector<uint8_t> stored = session.DataFileBytes();
  DealminderProcess dealminder(session);
  ASSERT_TRUE(dealminder.Started());

  // It says the program it started is left running, on a line of its own.
  const std::wstring said = AnswerMessage(L"No FreeCell Window");
  EXPECT_NE(said.find(L"notepad.exe"), std::wstring::npos) << Narrow(said);
  EXPECT_NE(said.find(L"\nDealminder has left that program running."), std::wstring::npos)
      << Narrow(said);
  HWND prompt = dealminder.WaitForWindow(kSearchPromptTitle);
  ASSERT_NE(prompt, nullptr) << "the search was not offered";
  EXPECT_EQ(NotepadWindows().size(), 1u);
  Click(FindControl(prompt, L"Cancel"));
  EXPECT_TRUE(dealminder.WaitForExit());
  EXPECT_EQ(NotepadWindows().size(), 1u);
  EXPECT_EQ(session.DataFileBytes(), stored);
  for (HWND notepad : NotepadWindows()) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, ProcessOf(notepad))) {
      TerminateProcess(process, 0);
      CloseHandle(process);
    }
  }
}

TEST_F(FreeCellLaunchTest, StartsTheGameFromTheStoredPath) {
  ASSERT_TRUE(CreateDirectoryW(copyDirectory.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(kInstalledGame, copy.c_str(), FALSE));
  session.WriteDataFile(OnePlayerAt(5, Narrow(copy)));
  const std::vector<uint8_t> stored = session.DataFileBytes();

  // The start stops at the search prompt when the stored path fails, and the
  // main window shows only after the start: its showing means no prompt came.
  ASSERT_NE(session.StartDealminder(), nullptr) << "Dealminder's window did not show";
  EXPECT_TRUE(WaitForShownDeal(5));
  EXPECT_EQ(FindTopWindow(kSearchPromptTitle), nullptr);
  ASSERT_EQ(GameWindows().size(), 1u);
  EXPECT_TRUE(SamePath(ProgramOf(GameWindows().front()), copy))
      << "game started from " << Narrow(ProgramOf(GameWindows().front()));
  EXPECT_EQ(session.DataFileBytes(), stored);
}

struct CancelWay {
  const char* name;
  std::function<void(HWND prompt)> press;
};

TEST_F(FreeCellLaunchTest, CancelledSearchEndsDealminderWithTheDataFileUnchanged) {
  const CancelWay ways[] = {
      {"Cancel button", [](HWND prompt) { Click(FindControl(prompt, L"Cancel")); }},
      {"Esc",
       [](HWND prompt) {
         BringToFront(prompt);
         PressKey(VK_ESCAPE);
       }},
  };
  session.WriteDataFile(OnePlayerAt(9, Narrow(session.Directory() + L"\\Moved\\freecell.exe")));
  const std::vector<uint8_t> stored = session.DataFileBytes();
  ASSERT_FALSE(stored.empty());

  for (const CancelWay& way : ways) {
    SCOPED_TRACE(way.name);
    DealminderProcess dealminder(session);
    ASSERT_TRUE(dealminder.Started());
    HWND prompt = dealminder.WaitForWindow(kSearchPromptTitle);
    ASSERT_NE(prompt, nullptr) << "no search prompt";
    EXPECT_NE(DialogText(prompt).find(kSearchPromptFirstLine), std::wstring::npos)
        << Narrow(DialogText(prompt));
    ASSERT_NE(FindControl(prompt, L"Cancel"), nullptr);
    ASSERT_NE(FindControl(prompt, L"OK"), nullptr);

    way.press(prompt);
    EXPECT_TRUE(dealminder.WaitForExit()) << "Dealminder still running";
    EXPECT_EQ(session.DataFileBytes(), stored);
    EXPECT_TRUE(WaitForQuiet());
    EXPECT_TRUE(GameWindows().empty());
    EXPECT_EQ(FindTopWindowStartingWith(L"FreeCell"), nullptr);
    EXPECT_EQ(FindTopWindow(L"Searching"), nullptr);
  }
}

// ---------------------------------------------------------------------------
// The search over the drives. It needs a prefix where the only drives are C:
// and a drive that the test fills, searched before C: (see
// search_drive_e2e.sh); DLM_SEARCH_DRIVE names that drive's letter.

class DriveSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t letter[8] = L"";
    if (GetEnvironmentVariableW(L"DLM_SEARCH_DRIVE", letter, 8) != 1) {
      GTEST_SKIP()
          << "DLM_SEARCH_DRIVE is not set: run through search_drive_e2e.sh, which makes the "
             "prefix with the drive to search";
    }
    root = std::wstring(1, letter[0]) + L":\\";
    session = std::make_unique<Session>();
  }

  void TearDown() override {
    if (root.empty()) return;
    EndStrayPrograms();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored)) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }

  // Folders and files around the game's copy; `hidden` folders get the
  // hidden attribute (Wine also reports dot names so).
  bool MakeTree(const std::vector<std::wstring>& folders, const std::vector<std::wstring>& files,
                const std::vector<std::wstring>& hidden) {
    for (const std::wstring& folder : folders) {
      if (!CreateDirectoryW((root + folder).c_str(), nullptr)) return false;
    }
    for (const std::wstring& file : files) {
      HANDLE h =
          CreateFileW((root + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      if (h == INVALID_HANDLE_VALUE) return false;
      CloseHandle(h);
    }
    for (const std::wstring& folder : hidden) {
      std::wstring path = root + folder;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
      DWORD attributes = GetFileAttributesW(path.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_HIDDEN))
        return false;
    }
    return true;
  }

  std::wstring root;
  std::unique_ptr<Session> session;
};

TEST_F(DriveSearchTest, FindsTheGameOnTheFirstDriveAndSavesItsPath) {
  // The game lies in a hidden folder, below folders searched before it; the
  // installed copy on C: comes later in the search.
  ASSERT_TRUE(
      MakeTree({L"Docs", L"Docs\\Old", L"Games", L"Games\\Chess", L"Games\\.cards", L"Empty"},
               {L"readme.txt", L"Docs\\letter.txt", L"Games\\Chess\\chess.dat",
                L"Games\\Chess\\freecell.txt", L"Games\\.cards\\cards.dat"},
               {L"Games\\.cards"}));
  const std::wstring foundDirectory = root + L"Games\\.cards\\";
  ASSERT_TRUE(CopyFileW(kInstalledGame, (foundDirectory + L"freecell.exe").c_str(), TRUE));
  ASSERT_TRUE(Exists(kInstalledGame));

  dlm::AppData data = OnePlayerAt(12, Narrow(session->Directory() + L"\\Moved\\freecell.exe"));
  session->WriteDataFile(data);

  DealminderProcess dealminder(*session);
  ASSERT_TRUE(dealminder.Started());
  HWND prompt = dealminder.WaitForWindow(kSearchPromptTitle);
  ASSERT_NE(prompt, nullptr) << "no search prompt";
  // OK is the default button.
  ASSERT_TRUE(BringToFront(prompt));
  PressKey(VK_RETURN);

  // The search may flash its "Searching" window; then the game shows the deal.
  EXPECT_TRUE(WaitForShownDeal(12, 60s)) << "windows:" << ShownWindows();
  EXPECT_NE(dealminder.WaitForWindow(L"Dealminder"), nullptr);
  EXPECT_TRUE(dealminder.Running());
  EXPECT_EQ(FindTopWindow(L"FreeCell not Found"), nullptr);

  const std::string expectedPath = Narrow(foundDirectory) + "freecell.exe";
  ASSERT_EQ(GameWindows().size(), 1u);
  EXPECT_TRUE(SamePath(ProgramOf(GameWindows().front()), Widen(expectedPath)))
      << "game started from " << Narrow(ProgramOf(GameWindows().front()));

  // Saved in the working directory as it was before the search, not in a
  // directory the search went through.
  dlm::AppData saved;
  ASSERT_TRUE(session->ReadDataFile(saved));
  EXPECT_EQ(saved.Header.FreeCellPath, expectedPath);
  EXPECT_EQ(saved.Players, data.Players);
  EXPECT_EQ(saved.SkipCounts, data.SkipCounts);
  for (const std::wstring& elsewhere : {foundDirectory, root, root + L"Games\\",
                                        std::wstring(L"C:\\"), std::wstring(L"C:\\windows\\")}) {
    EXPECT_FALSE(Exists(elsewhere + L"DLM100.bin")) << "data file written in " << Narrow(elsewhere);
  }
}

}  // namespace
}  // namespace e2e
