// The data file as a careless or hostile desktop leaves it: hidden, held by
// another program, a folder in its place, values out of range, a second
// Dealminder started over it. Seen from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "tests/support/driver.h"

namespace e2e {
namespace {

constexpr wchar_t kUnavailable[] = L"Data File not Available";

dlm::AppData BobAt345() {
  dlm::AppData data;
  data.Header.PlayerCount = 2;
  data.Header.CurrentPlayer = 2;
  data.SkipCounts = {0, 2};
  data.Players = {{"Anonymous", "", 1, 3000, 0, {0}}, {"Bob", "", 345, 3000, 0, {20, 10}}};
  return data;
}

// The names in a directory, sorted.
std::vector<std::wstring> Entries(const std::wstring& directory) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW((directory + L"\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::wstring> kJustTheProgramAndItsFile = {L"DLM100.bin", L"dealminder.exe"};

bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

std::string Printable(const std::wstring& text) {
  std::string printable;
  for (wchar_t ch : text) printable += ch < 128 ? static_cast<char>(ch) : '?';
  return printable;
}

// The whole window lies on the screen.
bool OnScreen(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.left >= 0 && rect.top >= 0 && rect.right <= GetSystemMetrics(SM_CXSCREEN) &&
         rect.bottom <= GetSystemMetrics(SM_CYSCREEN);
}

// Opens the data file as another program that lets no one else in would.
class FileHold {
 public:
  explicit FileHold(const std::wstring& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileHold() { Release(); }
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (Held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

class DataFileTest : public ::testing::Test {
 protected:
  Session session;

  bool Ended() {
    return WaitFor([&] { return !session.DealminderRunning(); }, 20s);
  }
};

TEST_F(DataFileTest, HiddenSystemFileLoadsAndKeepsItsMarksWhenSaved) {
  session.WriteDataFile(BobAt345());
  const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(SetFileAttributesW(session.DataFilePath().c_str(), marks));
  ASSERT_EQ(GetFileAttributesW(session.DataFilePath().c_str()) & marks, marks);

  ASSERT_NE(session.StartDealminder(), nullptr);
  EXPECT_NE(session.Control(L"&Player - Bob"), nullptr);
  EXPECT_EQ(ControlText(session.GameBox()), L"345");
  ASSERT_TRUE(WaitForShownDeal(345));

  Click(session.Control(L"&Next"));
  ASSERT_TRUE(WaitForShownDeal(346));
  dlm::AppData stored;
  ASSERT_TRUE(session.ReadDataFile(stored));
  EXPECT_EQ(stored.Current().Name, "Bob");
  EXPECT_EQ(stored.Current().CurrentGame, 346);
  EXPECT_EQ(stored.Players.size(), 2u);
  EXPECT_EQ(GetFileAttributesW(session.DataFilePath().c_str()) & marks, marks);
}

TEST_F(DataFileTest, FileHeldByAnotherProgramIsLeftAloneWhenTheUserCancels) {
  session.WriteDataFile(BobAt345());
  const std::vector<uint8_t> before = session.DataFileBytes();
  FileHold hold(session.DataFilePath());
  ASSERT_TRUE(hold.Held());

  ASSERT_TRUE(session.LaunchDealminder());
  const std::wstring said = AnswerMessage(kUnavailable, VK_ESCAPE);
  EXPECT_TRUE(Contains(said, session.DataFilePath())) << Printable(said);
  ASSERT_TRUE(Ended());
  hold.Release();

  EXPECT_EQ(FindTopWindow(L"Dealminder"), nullptr);
  EXPECT_EQ(FindTopWindowStartingWith(L"FreeCell"), nullptr);
  EXPECT_EQ(Entries(session.Directory()), kJustTheProgramAndItsFile);
  EXPECT_EQ(session.DataFileBytes(), before);
}

TEST_F(DataFileTest, FileHeldByAnotherProgramLoadsOnRetryOnceFree) {
  session.WriteDataFile(BobAt345());
  const std::vector<uint8_t> before = session.DataFileBytes();
  FileHold hold(session.DataFilePath());
  ASSERT_TRUE(hold.Held());

  ASSERT_TRUE(session.LaunchDealminder());
  // Retry while the file is still held asks again.
  EXPECT_FALSE(AnswerMessage(kUnavailable, 'R').empty());
  ASSERT_NE(WaitForTopWindow(kUnavailable), nullptr);
  hold.Release();
  EXPECT_FALSE(AnswerMessage(kUnavailable, 'R').empty());

  ASSERT_NE(session.WaitForMainWindow(), nullptr);
  EXPECT_NE(session.Control(L"&Player - Bob"), nullptr);
  EXPECT_TRUE(WaitForShownDeal(345));
  EXPECT_EQ(Entries(session.Directory()), kJustTheProgramAndItsFile);
  EXPECT_EQ(session.DataFileBytes(), before);
}

TEST_F(DataFileTest, FolderInTheWayIsNamedAndTheStartGoesOnOnceItIsGone) {
  const std::wstring folder = session.DataFilePath();
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));

  ASSERT_TRUE(session.LaunchDealminder());
  const std::wstring said = AnswerMessage(kUnavailable, 'R');
  EXPECT_TRUE(Contains(said, L"a folder of that name is in its place")) << Printable(said);

  ASSERT_NE(WaitForTopWindow(kUnavailable), nullptr);
  ASSERT_TRUE(RemoveDirectoryW(folder.c_str()));
  EXPECT_FALSE(AnswerMessage(kUnavailable, 'R').empty());

  ASSERT_NE(session.WaitForMainWindow(), nullptr);
  EXPECT_TRUE(WaitForShownDeal(1));
  EXPECT_EQ(session.DataFileBytes().size(), 68u);
}

TEST_F(DataFileTest, FolderInTheWayIsLeftAloneWhenTheUserCancels) {
  const std::wstring folder = session.DataFilePath();
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));

  ASSERT_TRUE(session.LaunchDealminder());
  EXPECT_TRUE(Contains(AnswerMessage(kUnavailable, VK_ESCAPE), L"folder"));
  ASSERT_TRUE(Ended());

  EXPECT_EQ(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(Entries(session.Directory()), kJustTheProgramAndItsFile);
  RemoveDirectoryW(folder.c_str());
}

TEST_F(DataFileTest, ValuesOutOfRangeAreHeldToTheirRangesOnStart) {
  struct Case {
    const char* name;
    int16_t game, rightOffset, top;
    int shownDeal;
  };
  const Case cases[] = {
      {"deal 0, past the right edge and below", 0, -5000, 30000, 1},
      {"beyond the last deal, past the left edge and above", INT16_MAX, INT16_MAX, -3000, 32000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session one;
    dlm::AppData data = BobAt345();
    data.Players[1].CurrentGame = c.game;
    data.Players[1].RightOffset = c.rightOffset;
    data.Players[1].Top = c.top;
    one.WriteDataFile(data);

    ASSERT_NE(one.StartDealminder(), nullptr);
    EXPECT_TRUE(OnScreen(one.MainWindow()));
    EXPECT_EQ(ControlText(one.GameBox()), std::to_wstring(c.shownDeal));
    EXPECT_TRUE(WaitForShownDeal(c.shownDeal));
    EXPECT_EQ(IsEnabled(one.Control(L"&Next")), c.shownDeal != 32000);
  }
}

// A list as full as the file can count, at deal 20, which it does not hold.
dlm::AppData FullSkipList() {
  dlm::AppData data;
  data.SkipCounts = {INT16_MAX};
  data.Players = {{"Anonymous", "", 20, 3000, 0, std::vector<int16_t>(INT16_MAX, 5)}};
  return data;
}

TEST_F(DataFileTest, SkipAndAddNeverCountPastWhatTheFileHolds) {
  session.WriteDataFile(FullSkipList());
  const std::vector<uint8_t> before = session.DataFileBytes();
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(20));

  Click(session.Control(L"&Skip"));
  EXPECT_TRUE(Contains(AnswerMessage(L"List Full"), L"32767"));
  ASSERT_TRUE(WaitForQuiet());
  EXPECT_EQ(ControlText(session.GameBox()), L"20");
  EXPECT_EQ(ShownDeal(), 20);
  EXPECT_EQ(session.DataFileBytes(), before);

  Click(session.Control(L"&Add"));
  HWND addSkips = WaitForTopWindow(L"Add Skips");
  ASSERT_NE(addSkips, nullptr);
  HWND box = ControlAfterLabel(addSkips, L"S&kipped Game:");
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(addSkips) == box; }));
  TypeText(L"30");
  PressKey('A', true);  // Alt+A: Add
  EXPECT_FALSE(AnswerMessage(L"List Full").empty());
  SetForegroundWindow(addSkips);
  PressKey('D', true);  // Alt+D: Done
  EXPECT_TRUE(WaitFor([] { return FindTopWindow(L"Add Skips") == nullptr; }));
  EXPECT_EQ(session.DataFileBytes(), before);
}

// Starts dealminder.exe once more, in `directory`, and waits until it ends;
// its exit code, or -1 when it did not end.
long StartAgainAndWait(const std::wstring& exe, const std::wstring& directory) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring command = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.c_str(), &startup, &process)) {
    return -1;
  }
  CloseHandle(process.hThread);
  DWORD code = 0;
  const bool ended = WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process.hProcess, &code);
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  return ended ? static_cast<long>(code) : -1;
}

TEST_F(DataFileTest, SecondStartForTheSameFileShowsTheFirstAndEnds) {
  session.WriteDataFile(BobAt345());
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(345));
  HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
  ASSERT_NE(game, nullptr);
  const std::vector<uint8_t> before = session.DataFileBytes();
  std::wstring shouted = session.Directory();
  for (wchar_t& ch : shouted) ch = static_cast<wchar_t>(std::towupper(ch));
  const std::wstring exe = session.Directory() + L"\\dealminder.exe";

  struct Case {
    const char* name;
    bool minimized;
  };
  for (const Case c : {Case{"behind FreeCell", false}, Case{"minimized", true}}) {
    SCOPED_TRACE(c.name);
    if (c.minimized) {
      ASSERT_TRUE(BringToFront(session.MainWindow()));
      PressKey(VK_SPACE, true);  // the window menu's Minimize
      PressKey('N');
      ASSERT_TRUE(WaitFor([&] { return IsIconic(session.MainWindow()) != FALSE; }));
      // Dealminder takes FreeCell along afterwards; a user looks until it has.
      ASSERT_TRUE(WaitFor([&] { return IsIconic(game) != FALSE; }));
    } else {
      ASSERT_TRUE(BringToFront(game));
    }
    ASSERT_TRUE(WaitForQuiet());

    // The same file, named in other letters' case.
    EXPECT_EQ(StartAgainAndWait(exe, shouted), 0);

    EXPECT_TRUE(WaitFor([&] {
      return GetForegroundWindow() == session.MainWindow() && !IsIconic(session.MainWindow());
    }));
    ASSERT_TRUE(WaitForQuiet());
    EXPECT_EQ(GetForegroundWindow(), session.MainWindow())
        << "front: " << Printable(WindowTitle(GetForegroundWindow()));
    EXPECT_EQ(TopWindowsStartingWith(L"Dealminder").size(), 1u);
    EXPECT_EQ(TopWindowsStartingWith(L"FreeCell").size(), 1u);
    EXPECT_EQ(ShownDeal(), 345);
    EXPECT_EQ(session.DataFileBytes(), before);
    EXPECT_EQ(Entries(session.Directory()), kJustTheProgramAndItsFile);
  }
  EXPECT_TRUE(session.DealminderRunning());
}

// Started in another folder while Dealminder runs: one Dealminder drives the
// one FreeCell. The second start says which folder's data the running one
// uses, brings it to the front and ends, writing nothing where it started.
TEST_F(DataFileTest, SecondStartInAnotherFolderShowsTheFirstAndNamesItsFolder) {
  Session elsewhere;
  session.WriteDataFile(BobAt345());
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(345));
  const std::vector<uint8_t> before = session.DataFileBytes();
  HWND game = FindTopWindowStartingWith(L"FreeCell Game #");
  ASSERT_TRUE(BringToFront(game));
  ASSERT_TRUE(WaitForQuiet());

  ASSERT_TRUE(elsewhere.LaunchDealminder());
  std::wstring said = AnswerMessage(L"Already Running");
  std::wstring folder = session.Directory();
  for (std::wstring* text : {&said, &folder}) {
    for (wchar_t& ch : *text) ch = static_cast<wchar_t>(std::towupper(ch));
  }
  EXPECT_TRUE(Contains(said, folder)) << Printable(said);
  EXPECT_TRUE(WaitFor([&] { return !elsewhere.DealminderRunning(); }, 20s));

  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == session.MainWindow(); }));
  EXPECT_EQ(TopWindowsStartingWith(L"Dealminder").size(), 1u);
  EXPECT_EQ(TopWindowsStartingWith(L"FreeCell").size(), 1u);
  EXPECT_EQ(ShownDeal(), 345);
  EXPECT_EQ(Entries(elsewhere.Directory()), std::vector<std::wstring>{L"dealminder.exe"});
  EXPECT_EQ(session.DataFileBytes(), before);
  EXPECT_TRUE(session.DealminderRunning());
}

// Started again while the first one is closing (here it waits on a box about
// its last save): the new one does not hand over to a program that is about
// to end; it waits for it, and then starts as usual.
TEST_F(DataFileTest, AStartWhileTheFirstIsClosingStartsOnceItHasEnded) {
  session.WriteDataFile(BobAt345());
  HWND first = session.StartDealminder();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WaitForShownDeal(345));
  FileHold hold(session.DataFilePath());
  ASSERT_TRUE(hold.Held());

  ASSERT_TRUE(BringToFront(first));
  PressKey(VK_F4, true);
  HWND saveBox = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (HWND window : TopWindowsStartingWith(L"Dealminder")) {
      if (window != first && ProcessOf(window) == ProcessOf(first)) saveBox = window;
    }
    return saveBox != nullptr;
  })) << "the close saved nothing";

  ASSERT_TRUE(session.LaunchDealminder());
  EXPECT_FALSE(WaitFor([&] { return !session.DealminderRunning(); }, 3s))
      << "handed over to a Dealminder that was closing";

  hold.Release();
  ASSERT_TRUE(BringToFront(saveBox));
  PressKey(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(first); }, 20s));
  HWND second = session.WaitForMainWindow();
  ASSERT_NE(second, nullptr) << "no window after the close";
  EXPECT_NE(second, first);
  EXPECT_TRUE(WaitForShownDeal(345));
  EXPECT_EQ(TopWindowsStartingWith(L"Dealminder").size(), 1u);
}

// Whether the process has used no processor time for `quiet`: it waits
// for something.
bool WaitsIdle(HANDLE process, std::chrono::milliseconds quiet) {
  const auto used = [&] {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return ULONGLONG{0};
    return (ULONGLONG{kernel.dwHighDateTime} << 32 | kernel.dwLowDateTime) +
           (ULONGLONG{user.dwHighDateTime} << 32 | user.dwLowDateTime);
  };
  const ULONGLONG before = used();
  WaitForSingleObject(process, static_cast<DWORD>(quiet.count()));
  return used() == before;
}

// The running one takes a new start's request to come to the front before
// a close that was asked for first (a request is sent, a close posted, and
// sent messages go first): it still closes, and the new start, told so,
// goes on once it has ended.
TEST_F(DataFileTest, AStartTakenInBeforeAWaitingCloseGoesOnOnceTheFirstHasEnded) {
  session.WriteDataFile(BobAt345());
  HWND first = session.StartDealminder();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(WaitForShownDeal(345));
  HANDLE old = OpenProcess(SYNCHRONIZE, FALSE, ProcessOf(first));
  ASSERT_NE(old, nullptr);
  {
    StoppedProcess stopped(ProcessOf(first));
    ASSERT_TRUE(stopped.Stopped());
    PostMessageW(first, WM_CLOSE, 0, 0);
    ASSERT_TRUE(session.LaunchDealminder());
    // Started, it has sent its request and waits for the answer.
    EXPECT_TRUE(WaitFor([&] { return WaitsIdle(session.DealminderProcess(), 300ms); }, 4s));
  }
  const bool oldEnded = WaitForSingleObject(old, 30000) == WAIT_OBJECT_0;
  CloseHandle(old);
  ASSERT_TRUE(oldEnded) << "the closed Dealminder still runs";
  ASSERT_TRUE(session.DealminderRunning()) << "the new start ended too";
  ASSERT_NE(session.WaitForMainWindow(), nullptr);
  EXPECT_TRUE(WaitForShownDeal(345));
  EXPECT_EQ(TopWindowsStartingWith(L"Dealminder").size(), 1u);
}

// Closed from outside and started again at the same moment: whichever the
// running one takes first, the close or the new start's request, one
// Dealminder runs afterwards with its deal shown. The close goes first or
// second, a little apart each time; DLM_CLOSE_START_PAIRS sets how many
// pairs (scripts/stress.sh runs 100, CI 4).
TEST_F(DataFileTest, CloseAndStartAtOnceLeaveOneDealminderRunning) {
  int pairs = 4;
  if (const char* wanted = std::getenv("DLM_CLOSE_START_PAIRS")) pairs = std::atoi(wanted);
  session.WriteDataFile(BobAt345());
  HWND running = session.StartDealminder();
  ASSERT_NE(running, nullptr);
  ASSERT_TRUE(WaitForShownDeal(345));

  int lost = 0;
  for (int pair = 0; pair < pairs; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair + 1));
    HANDLE old = OpenProcess(SYNCHRONIZE, FALSE, ProcessOf(running));
    ASSERT_NE(old, nullptr);
    const bool closeFirst = pair % 2 == 0;
    // The distance between the two is what this test varies (it waits for
    // nothing): up to a little more than a start takes to ask the running
    // one to come to the front.
    const DWORD apartMs = static_cast<DWORD>((pair / 2) % 16) * 75;
    if (closeFirst) PostMessageW(running, WM_CLOSE, 0, 0);
    WaitForSingleObject(old, closeFirst ? apartMs : 0);
    ASSERT_TRUE(session.LaunchDealminder());
    if (!closeFirst) {
      WaitForSingleObject(old, apartMs);
      PostMessageW(running, WM_CLOSE, 0, 0);
    }
    const bool oldEnded = WaitForSingleObject(old, 30000) == WAIT_OBJECT_0;
    CloseHandle(old);
    ASSERT_TRUE(oldEnded) << "the closed Dealminder still runs";
    running = session.DealminderRunning() ? session.WaitForMainWindow() : nullptr;
    if (!running || !WaitForShownDeal(345)) {
      ++lost;
      ADD_FAILURE() << "no Dealminder with its deal after the pair";
      ASSERT_NE(session.StartDealminder(), nullptr);
      running = session.MainWindow();
      ASSERT_TRUE(WaitForShownDeal(345));
    }
    EXPECT_EQ(TopWindowsStartingWith(L"Dealminder").size(), 1u);
  }
  std::printf("close-and-start pairs: %d, none left running after %d\n", pairs, lost);
}

}  // namespace
}  // namespace e2e
