// The main window and the game sequence, seen from outside.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/driver.h"

namespace e2e {
namespace {

// Drives Dealminder and FreeCell through their real windows and checks the outcome in three
// places: the main window's controls, the deal FreeCell shows and the data file. A test that needs
// certain players writes the data file before StartDealminder, so that the program starts from it.
// Tests that change the deal first wait for the starting one, so the deal they wait for afterwards
// can only come from their own action. Focus is asked of the thread that owns the window, since it
// belongs to another program.
dlm::AppData PlayersFixture() {
  dlm::AppData data;
  data.Header.PlayerCount = 3;
  // Counts from 1, so 2 is Bob at deal 345.
  data.Header.CurrentPlayer = 2;
  // One count per player, in the order of Players. Anonymous counts 0 although his list holds a
  // single 0 entry; Bob's 2 stands for {20, 10} and Carol's 1 for {5}.
  data.SkipCounts = {0, 2, 1};
  data.Players = {
      {"Anonymous", "", 1, 3000, 0, {0}},
      {"Bob", "", 345, 3000, 0, {20, 10}},
      {"Carol", "", 31999, 3000, 0, {5}},
  };
  return data;
}

GUITHREADINFO GuiInfo(HWND window) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is set beforehand. After a failure hwndFocus stays null
  // from the zeroed struct, which matches no real control.
  info.cbSize = sizeof(info);
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

HWND FocusedControl(HWND window) { return GuiInfo(window).hwndFocus; }

// GoogleTest builds a new fixture for each test, so no test inherits another's Session.
class MainWindowTest : public ::testing::Test {
 protected:
  Session session;

  void TypeIntoGameBox(const std::wstring& text) {
    ASSERT_TRUE(session.TypeIntoGameBox(text))
        << "the Game box shows " << ControlText(session.GameBox());
  }

  // Reads the file afresh on each call. An unreadable file gives -1, which equals no deal, so the
  // comparison fails instead of passing on old data.
  int StoredGame() {
    dlm::AppData data;
    return session.ReadDataFile(data) ? data.Current().CurrentGame : -1;
  }
};

TEST_F(MainWindowTest, FirstStartInAnEmptyDirectory) {
  // A FreeCell already open would be used instead of a new one, and this test is about a start
  // from nothing.
  ASSERT_EQ(FindTopWindowStartingWith(L"FreeCell"), nullptr);
  ASSERT_NE(session.StartDealminder(), nullptr);

  const uint8_t expected[68] = {0x01, 0x00, 0x01, 0x00, 0x17, 0x00, 'c', ':', '\\', 'w',  'i',  'n',
                                'd',  'o',  'w',  's',  '\\', 'f',  'r', 'e', 'e',  'c',  'e',  'l',
                                'l',  '.',  'e',  'x',  'e',  0,    0,   0,   0,    0,    0,    0,
                                0,    0x09, 0x00, 'A',  'n',  'o',  'n', 'y', 'm',  'o',  'u',  's',
                                0,    0,    0x01, 0x00, 0xB8, 0x0B, 0,   0,   0x01, 0x00, 0x01, 0,
                                0,    0,    0x01, 0,    0,    0,    0,   0};
  // Comparing vectors checks the length as well, so a file with extra bytes at the end fails too.
  EXPECT_EQ(session.DataFileBytes(), std::vector<uint8_t>(expected, expected + 68));
  EXPECT_EQ(ControlText(FindControl(session.MainWindow(), L"&Player - Anonymous")),
            L"&Player - Anonymous");
  EXPECT_EQ(ControlText(session.GameBox()), L"1");
  EXPECT_TRUE(ComboEntries(session.SkipsBox()).empty());
  EXPECT_FALSE(IsEnabled(session.SkipsBox()));
  EXPECT_FALSE(IsEnabled(session.Control(L"Pla&y")));
  EXPECT_FALSE(IsEnabled(session.Control(L"&Delete")));
  EXPECT_TRUE(WaitForShownDeal(1));
  // FreeCell is in front after the start; back in Dealminder, Player has the focus.
  ASSERT_TRUE(BringToFront(session.MainWindow()));
  HWND player = session.Control(L"&Player - Anonymous");
  EXPECT_TRUE(WaitFor([&] { return FocusedControl(session.MainWindow()) == player; }));
}

TEST_F(MainWindowTest, UsesFreeCellThatIsAlreadyRunning) {
  ASSERT_NE(session.StartFreeCell(), nullptr);
  ASSERT_NE(session.StartDealminder(), nullptr);
  EXPECT_TRUE(WaitForShownDeal(1));
  EXPECT_EQ(TopWindowsStartingWith(L"FreeCell").size(), 1u);
}

TEST_F(MainWindowTest, StartsWithTheCurrentPlayersDealAndSkips) {
  session.WriteDataFile(PlayersFixture());
  ASSERT_NE(session.StartDealminder(), nullptr);

  EXPECT_NE(session.Control(L"&Player - Bob"), nullptr);
  EXPECT_EQ(ControlText(session.GameBox()), L"345");
  // The skips are listed in stored order, not sorted: 20 stays before 10.
  EXPECT_EQ(ComboEntries(session.SkipsBox()), (std::vector<std::wstring>{L"20", L"10"}));
  EXPECT_EQ(ComboSelection(session.SkipsBox()), 0);
  EXPECT_TRUE(IsEnabled(session.SkipsBox()));
  EXPECT_TRUE(IsEnabled(session.Control(L"Pla&y")));
  EXPECT_TRUE(WaitForShownDeal(345));
}

TEST_F(MainWindowTest, NextMovesOnAndStopsAtTheLastDeal) {
  dlm::AppData data = PlayersFixture();
  data.Header.CurrentPlayer = 3;  // Carol, at 31999
  session.WriteDataFile(data);
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(31999));

  HWND next = session.Control(L"&Next");
  Click(next);
  // StoredGame does not wait, so the wait for the deal comes first; the new number must be in the
  // file by the time FreeCell shows it.
  EXPECT_TRUE(WaitForShownDeal(32000));
  EXPECT_EQ(ControlText(session.GameBox()), L"32000");
  EXPECT_EQ(StoredGame(), 32000);
  EXPECT_FALSE(IsEnabled(next));
  EXPECT_FALSE(IsEnabled(session.Control(L"&Skip")));

  // Restart still brings the deal back after the game moved elsewhere.
  ASSERT_TRUE(DealInGame(7));
  Click(session.Control(L"&Restart"));
  EXPECT_TRUE(WaitForShownDeal(32000));
}

// How many Next clicks: DLM_NEXT_CLICKS (scripts/stress.sh asks for 1000),
// else two.
int NextClicks() {
  const char* clicks = std::getenv("DLM_NEXT_CLICKS");
  // An unset variable, text without a number and a negative number all end up as two clicks. The
  // result is at least 1, so the time per click can be divided by it.
  const int wanted = clicks ? std::atoi(clicks) : 0;
  return wanted > 0 ? wanted : 2;
}

TEST_F(MainWindowTest, NextSavesAndShowsEachDeal) {
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(1));
  const int clicks = NextClicks();
  const auto start = Clock::now();
  int wrong = 0;
  // The start shows deal 1, so click n leads to deal n + 1: two clicks check deals 2 and 3.
  for (int deal = 2; deal <= clicks + 1; ++deal) {
    Click(session.Control(L"&Next"));
    const bool shown = WaitForShownDeal(deal);
    EXPECT_TRUE(shown) << "deal " << deal;
    EXPECT_EQ(ControlText(session.GameBox()), std::to_wstring(deal));
    EXPECT_EQ(StoredGame(), deal);
    // Counts a deal once even if both checks fail. The loop gives up at the sixth wrong deal.
    if (!shown || StoredGame() != deal) ++wrong;
    if (wrong > 5) break;  // the rest would say no more
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%d Next clicks, each deal checked: %d wrong, %.1f s, %.0f ms a click\n", clicks,
              wrong, seconds, 1000 * seconds / clicks);
}

TEST_F(MainWindowTest, GameBoxReadsTypedNumbersWithEnter) {
  // Blanks around a number are dropped, text without a number gives 1, and values outside 1 to
  // 32000 move to the nearer end. Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives
  // 14, a pair that neither cutting off nor rounding up would satisfy.
  struct Case {
    const wchar_t* typed;
    int deal;
  };
  // Each case changes the deal, so that the test can see it arrive.
  const Case cases[] = {
      {L" 7 ", 7},   {L"0", 1},   {L"12.5", 12},     {L"-5", 1},
      {L"13.5", 14}, {L"abc", 1}, {L"40000", 32000}, {L"250", 250},
  };
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "typed \"" << std::string(c.typed, c.typed + wcslen(c.typed)) << "\"");
    TypeIntoGameBox(c.typed);
    PressKey(VK_RETURN);
    std::wstring shown = std::to_wstring(c.deal);
    EXPECT_TRUE(WaitFor([&] { return ControlText(session.GameBox()) == shown; }));
    EXPECT_TRUE(WaitForShownDeal(c.deal));
    EXPECT_EQ(StoredGame(), c.deal);
    // True only for the typed 40000. The 250 after it shows that Next and Skip become enabled
    // again.
    bool last = c.deal == 32000;
    EXPECT_EQ(IsEnabled(session.Control(L"&Next")), !last);
    EXPECT_EQ(IsEnabled(session.Control(L"&Skip")), !last);
    // Enter moves the focus on: to Next, or to Player when Next is disabled.
    // FreeCell is in front now; back in Dealminder, the focus is there.
    HWND expectedFocus = last ? session.Control(L"&Player - Anonymous") : session.Control(L"&Next");
    // Bringing the window forward is part of the condition, so it is repeated if FreeCell takes
    // the front between two looks.
    EXPECT_TRUE(WaitFor([&] {
      return BringToFront(session.MainWindow()) &&
             FocusedControl(session.MainWindow()) == expectedFocus;
    }));
  }
}

TEST_F(MainWindowTest, LeavingTheGameBoxAppliesTheNumber) {
  ASSERT_NE(session.StartDealminder(), nullptr);
  ASSERT_TRUE(WaitForShownDeal(1));
  TypeIntoGameBox(L"77");
  // Tab only moves the focus; no Enter is pressed, so losing the focus alone must apply the 77.
  PressKey(VK_TAB);
  EXPECT_TRUE(WaitForShownDeal(77));
  EXPECT_EQ(StoredGame(), 77);
  EXPECT_EQ(ControlText(session.GameBox()), L"77");
}

}  // namespace
}  // namespace e2e
