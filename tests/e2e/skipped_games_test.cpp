// Skip, Play, Delete and the Add Skips window, seen from outside.
#include <gtest/gtest.h>

#include "base/text_win.h"
#include "tests/support/driver.h"

namespace e2e {
namespace {

using Entries = std::vector<std::wstring>;

class SkippedGamesTest : public ::testing::Test {
 protected:
  Session session;

  // Starts on Anonymous at `deal` with the skipped deals `skips`.
  void StartWith(int16_t deal, std::vector<int16_t> skips) {
    dlm::AppData data;
    data.SkipCounts = {static_cast<int16_t>(skips.size())};
    data.Players = {
        {"Anonymous", "", deal, 3000, 0, skips.empty() ? std::vector<int16_t>{0} : skips}};
    session.WriteDataFile(data);
    ASSERT_NE(session.StartDealminder(), nullptr);
    ASSERT_TRUE(WaitForShownDeal(deal));
  }

  std::vector<int16_t> StoredSkips() {
    dlm::AppData data;
    if (!session.ReadDataFile(data)) return {};
    const auto& skips = data.Current().Skips;
    return {skips.begin(), skips.begin() + data.SkipCounts[0]};
  }

  bool WaitForEntries(const Entries& entries) {
    return WaitFor([&] { return ComboEntries(session.SkipsBox()) == entries; });
  }

  // Moves the list's selection with the keyboard, as a user would.
  void SelectEntry(int position) {
    ASSERT_TRUE(BringToFront(session.MainWindow()));
    PressKey('K', true);  // Alt+K: the Skips box
    HWND skips = session.SkipsBox();
    ASSERT_TRUE(WaitFor([&] { return IsChild(skips, Focused()) || Focused() == skips; }))
        << "focus on " << Focused();
    for (int current = ComboSelection(skips); current != position;
         current = ComboSelection(skips)) {
      PressKey(current < position ? VK_DOWN : VK_UP);
      ASSERT_TRUE(WaitFor([&] { return ComboSelection(skips) != current; }));
    }
  }

  HWND Focused() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(session.MainWindow(), nullptr), &info);
    return info.hwndFocus;
  }
};

TEST_F(SkippedGamesTest, SkipListsANewDealOnceAndMovesOn) {
  StartWith(20, {3});
  Click(session.Control(L"&Skip"));
  EXPECT_TRUE(WaitForShownDeal(21));
  EXPECT_TRUE(WaitForEntries({L"3", L"20"}));
  EXPECT_EQ(StoredSkips(), (std::vector<int16_t>{3, 20}));

  // A listed deal is not listed again, and Skip still moves on.
  Click(session.Control(L"Pla&y"));  // FreeCell shows 3; the current deal stays 21
  EXPECT_TRUE(WaitForShownDeal(3));
  EXPECT_EQ(ControlText(session.GameBox()), L"21");
  ASSERT_TRUE(session.TypeIntoGameBox(L"20"));
  Click(session.Control(L"&Skip"));
  EXPECT_TRUE(WaitForShownDeal(21));
  EXPECT_TRUE(WaitForEntries({L"3", L"20"}));
  EXPECT_EQ(StoredSkips(), (std::vector<int16_t>{3, 20}));
}

// Play of a number the game does not deal (0 typed into the list's box):
// the game keeps asking for a number, and Dealminder says, without blocking
// its window, that the deal was not shown. Restart then shows the current
// deal and the notice goes.
TEST_F(SkippedGamesTest, PlayOfANumberTheGameRefusesSaysItWasNotShown) {
  StartWith(20, {3});
  HWND edit = ChildOfClass(session.SkipsBox(), L"Edit");
  ASSERT_NE(edit, nullptr);
  ASSERT_NO_FATAL_FAILURE(SelectEntry(0));  // the box has the focus
  PressKey(VK_HOME);
  PressKey(VK_END, false, true);
  TypeText(L"0");
  ASSERT_TRUE(WaitFor([&] { return ControlText(edit) == L"0"; }));
  Click(session.Control(L"Pla&y"));

  HWND notice = WaitForTopWindow(L"Game not shown", 30s);
  ASSERT_NE(notice, nullptr) << "the user was not told";
  const std::wstring said = DialogText(notice);
  EXPECT_NE(said.find(L"FreeCell did not show game 0."), std::wstring::npos)
      << dlm::win::Narrow(said);
  EXPECT_NE(GetForegroundWindow(), notice) << "the notice took the keyboard";
  EXPECT_EQ(ControlText(session.GameBox()), L"20");
  EXPECT_TRUE(IsEnabled(session.Control(L"&Next")));

  Click(session.Control(L"&Restart"));
  EXPECT_TRUE(WaitForShownDeal(20, 30s));
  EXPECT_TRUE(WaitFor([] { return FindTopWindow(L"Game not shown") == nullptr; }));
  EXPECT_EQ(FindTopWindow(L"Game Number"), nullptr);
}

TEST_F(SkippedGamesTest, DeleteSelectsTheNextEntryAndEmptiesTheList) {
  StartWith(50, {3, 5, 8});
  HWND skips = session.SkipsBox();
  HWND remove = session.Control(L"&Delete");

  SelectEntry(2);  // the last
  Click(remove);
  EXPECT_TRUE(WaitForEntries({L"3", L"5"}));
  EXPECT_EQ(ComboSelection(skips), 1);

  SelectEntry(0);  // not the last: its follower moves up
  Click(remove);
  EXPECT_TRUE(WaitForEntries({L"5"}));
  EXPECT_EQ(ComboSelection(skips), 0);
  EXPECT_EQ(StoredSkips(), std::vector<int16_t>{5});

  Click(remove);  // the only one
  EXPECT_TRUE(WaitForEntries({}));
  EXPECT_TRUE(WaitFor([&] { return !IsEnabled(skips) && !IsEnabled(remove); }));
  EXPECT_FALSE(IsEnabled(session.Control(L"Pla&y")));
  ASSERT_TRUE(BringToFront(session.MainWindow()));
  EXPECT_TRUE(WaitFor([&] { return Focused() == session.Control(L"&Next"); }));
  EXPECT_TRUE(StoredSkips().empty());
}

// The window's wiring: a number typed and Alt+A lands in the list and the
// file, in order; a refused one shows its message over the window, which
// takes keys again once it is answered. Which numbers are refused and why
// is the rules' table (tests/unit/skipped_games_test.cpp).
TEST_F(SkippedGamesTest, AddSkipsAddsInOrderAndShowsItsRefusals) {
  StartWith(50, {3, 8});
  Click(session.Control(L"&Add"));
  HWND addSkips = WaitForTopWindow(L"Add Skips");
  ASSERT_NE(addSkips, nullptr);
  HWND box = ControlAfterLabel(addSkips, L"S&kipped Game:");
  ASSERT_TRUE(WaitFor([&] { return FocusedControlOf(addSkips) == box; }));
  // Placed just below the main window, at its left.
  RECT main{}, added{};
  GetWindowRect(session.MainWindow(), &main);
  GetWindowRect(addSkips, &added);
  EXPECT_EQ(added.left, main.left);
  EXPECT_NEAR(added.top, main.bottom, 1);

  struct Case {
    const wchar_t* typed;
    const wchar_t* messageTitle;  // null when it is added
  };
  const Case cases[] = {{L"5", nullptr}, {L"0", L"Out of Range"}, {L"9", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed " << std::string(c.typed, c.typed + wcslen(c.typed)));
    SetForegroundWindow(addSkips);
    SelectAll(box);
    TypeText(c.typed);
    PressKey('A', true);  // Alt+A: Add
    if (c.messageTitle) {
      HWND message = WaitForTopWindow(c.messageTitle);
      ASSERT_NE(message, nullptr);
      ASSERT_TRUE(BringToFront(message));
      PressKey(VK_RETURN);
      ASSERT_TRUE(WaitFor([&] { return FindTopWindow(c.messageTitle) == nullptr; }));
    }
  }
  EXPECT_TRUE(WaitForEntries({L"3", L"5", L"8", L"9"}));
  EXPECT_EQ(StoredSkips(), (std::vector<int16_t>{3, 5, 8, 9}));

  SetForegroundWindow(addSkips);
  PressKey('D', true);  // Alt+D: Done
  EXPECT_TRUE(WaitFor([] { return FindTopWindow(L"Add Skips") == nullptr; }));
}

}  // namespace
}  // namespace e2e
