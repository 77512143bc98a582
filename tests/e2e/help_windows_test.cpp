// The help windows and the About window, seen from outside: opened by their
// owners' Help and About buttons, paged by mouse and keyboard, their texts
// read back from the screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"
#include "version.h"
#include "windows/help/help_texts.h"

namespace e2e {
namespace {

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

int Pixels(int twips) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return MulDiv(twips, dpi, 1440);
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The one label of a help window.
HWND HelpLabel(HWND window) { return ChildOfClass(window, L"Static"); }

// A label of `window` whose text begins with `prefix`.
HWND LabelStartingWith(HWND window, const std::wstring& prefix) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ControlText(child).rfind(prefix, 0) == 0) return child;
  }
  return nullptr;
}

// Waits until a window of this title is gone.
bool WaitUntilClosed(const std::wstring& title) {
  return WaitFor([&] { return FindTopWindow(title) == nullptr; });
}

class HelpWindowTest : public ::testing::Test {
 protected:
  Session session;

  void StartWith(int16_t rightOffset, int16_t top) {
    dlm::AppData data;
    data.SkipCounts = {0};
    data.Players = {{dlm::kAnonymous, "", 1, rightOffset, top, {0}}};
    session.WriteDataFile(data);
    ASSERT_NE(session.StartDealminder(), nullptr);
    ASSERT_TRUE(WaitForShownDeal(1));
  }

  HWND OpenHelp() {
    Click(session.Control(L"&Help"));
    return WaitForTopWindow(L"Help - Dealminder");
  }
};

TEST_F(HelpWindowTest, PagesFollowNextAndPreviousAndReadAsWritten) {
  StartWith(3000, 0);
  HWND help = OpenHelp();
  ASSERT_NE(help, nullptr);
  HWND previous = FindControl(help, L"&Previous");
  HWND next = FindControl(help, L"&Next");
  const auto& pages = dlm::MainHelpPages();
  EXPECT_EQ(ControlText(HelpLabel(help)), Wide(pages[0]));
  EXPECT_FALSE(IsEnabled(previous));
  EXPECT_TRUE(IsEnabled(next));
  EXPECT_TRUE(WaitFor([&] { return FocusedControlOf(help) == next; }));

  // Pages 2 to 4, by click and by the Alt letter.
  for (size_t page = 1; page < pages.size(); ++page) {
    if (page == 2) {
      ASSERT_TRUE(BringToFront(help));
      PressKey('N', true);
    } else {
      Click(next);
    }
    ASSERT_TRUE(WaitFor([&] { return ControlText(HelpLabel(help)) == Wide(pages[page]); }))
        << "page " << page + 1;
    EXPECT_TRUE(IsEnabled(previous));
  }
  EXPECT_FALSE(IsEnabled(next));
  // Next went grey under the focus: the keyboard still has a button.
  EXPECT_TRUE(WaitFor([&] { return FocusedControlOf(help) == previous; }));

  PressKey(VK_RETURN);  // Previous, from the keyboard
  ASSERT_TRUE(WaitFor([&] { return ControlText(HelpLabel(help)) == Wide(pages[2]); }));
  EXPECT_TRUE(IsEnabled(next));
  EXPECT_TRUE(IsEnabled(previous));

  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntilClosed(L"Help - Dealminder"));
  EXPECT_TRUE(session.DealminderRunning());
}

TEST_F(HelpWindowTest, StaysOpenWhileTheMainWindowWorksAndComesBackOnItsPage) {
  StartWith(3000, 0);
  HWND help = OpenHelp();
  ASSERT_NE(help, nullptr);
  Click(FindControl(help, L"&Next"));
  ASSERT_TRUE(
      WaitFor([&] { return ControlText(HelpLabel(help)) == Wide(dlm::MainHelpPages()[1]); }));
  EXPECT_TRUE(IsWindowEnabled(session.MainWindow()));

  Click(session.Control(L"&Next"));
  ASSERT_TRUE(WaitForShownDeal(2));
  EXPECT_EQ(ControlText(session.GameBox()), L"2");
  EXPECT_EQ(FindTopWindow(L"Help - Dealminder"), help);
  EXPECT_TRUE(IsWindowVisible(help));

  // A second Help click brings the same window to the front, on its page.
  Click(session.Control(L"&Help"));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == help; }));
  EXPECT_EQ(ControlText(HelpLabel(help)), Wide(dlm::MainHelpPages()[1]));
  EXPECT_EQ(TopWindowsStartingWith(L"Help - Dealminder").size(), 1u);
}

// Where the help window opens beside the main window: to its left when there
// is room, else to its right; level with its top when it fits below that,
// else level with its bottom.
struct PlacementCase {
  const char* name;
  int16_t rightOffset;  // the main window's left edge from the screen's right, in twips
  int16_t topPercent;   // its top, in percent of the screen's height
  bool toTheRight;
  bool bottomAligned;
};

class HelpPlacementTest : public HelpWindowTest,
                          public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(HelpPlacementTest, OpensBesideTheMainWindow) {
  const PlacementCase& c = GetParam();
  const int screenTwips = GetSystemMetrics(SM_CYSCREEN) * 1440 / Pixels(1440);
  const int screenWidthTwips = GetSystemMetrics(SM_CXSCREEN) * 1440 / Pixels(1440);
  StartWith(c.rightOffset < 0 ? static_cast<int16_t>(screenWidthTwips) : c.rightOffset,
            static_cast<int16_t>(screenTwips * c.topPercent / 100));
  HWND help = OpenHelp();
  ASSERT_NE(help, nullptr);
  const RECT main = WindowRect(session.MainWindow());
  const RECT placed = WindowRect(help);
  const int slack = 1;  // twips to pixels rounds
  if (c.toTheRight) {
    EXPECT_NEAR(placed.left, main.right, slack);
  } else {
    EXPECT_NEAR(placed.right, main.left, slack);
  }
  if (c.bottomAligned) {
    EXPECT_NEAR(placed.bottom, main.bottom, slack);
  } else {
    EXPECT_NEAR(placed.top, main.top, slack);
  }
  EXPECT_NEAR(placed.right - placed.left, Pixels(5400), slack);
  EXPECT_NEAR(placed.bottom - placed.top, Pixels(4800), slack);
}

INSTANTIATE_TEST_SUITE_P(Placements, HelpPlacementTest,
                         ::testing::Values(PlacementCase{"Default", 3000, 0, false, false},
                                           PlacementCase{"NearTheLeftEdge", -1, 0, true, false},
                                           PlacementCase{"NearTheBottom", 3000, 80, false, true},
                                           PlacementCase{"NearTheLeftAndBottom", -1, 80, true,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindowTest, AddSkipsHelpBlocksItsOwnerAndDoneClosesBoth) {
  StartWith(3000, 0);
  Click(session.Control(L"&Add"));
  HWND addSkips = WaitForTopWindow(L"Add Skips");
  ASSERT_NE(addSkips, nullptr);
  Click(FindControl(addSkips, L"&Help"));
  HWND help = WaitForTopWindow(L"Add Skips Help");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(ControlText(HelpLabel(help)), Wide(dlm::AddSkipsHelpText()));
  EXPECT_FALSE(IsWindowEnabled(addSkips));
  // Beside its owner, which has room to its left.
  EXPECT_NEAR(WindowRect(help).right, WindowRect(addSkips).left, 1);

  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntilClosed(L"Add Skips Help"));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(addSkips) != FALSE; }));

  // Done pressed while the help is open, as a screen reader can press it:
  // both windows close.
  Click(FindControl(addSkips, L"&Help"));
  ASSERT_NE(WaitForTopWindow(L"Add Skips Help"), nullptr);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(FindControl(addSkips, L"&Done"), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000,
                      &ignored);
  EXPECT_TRUE(WaitUntilClosed(L"Add Skips Help"));
  EXPECT_TRUE(WaitUntilClosed(L"Add Skips"));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(session.MainWindow()) != FALSE; }));
}

TEST_F(HelpWindowTest, AboutOpensAtItsPlaceWithTheBuildsVersionAndCloses) {
  StartWith(3000, 0);
  for (WORD closeKey : {WORD{VK_ESCAPE}, WORD{VK_F4}}) {
    Click(session.Control(L"A&bout"));
    HWND about = WaitForTopWindow(L"About Dealminder");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(IsWindowEnabled(session.MainWindow()));
    POINT client{0, 0};
    ClientToScreen(about, &client);
    EXPECT_NEAR(client.x, Pixels(1305), 1);
    EXPECT_NEAR(client.y, Pixels(1470), 1);
    EXPECT_NE(FindControl(about, L"Dealminder"), nullptr);
    HWND version = LabelStartingWith(about, L"Version ");
    ASSERT_NE(version, nullptr);
    const std::wstring text = ControlText(version);
    EXPECT_EQ(text.substr(0, text.find(L'\n')), L"Version " DLM_VERSION_TEXT_W);
    EXPECT_EQ(ChildOfClass(about, L"Button"), nullptr);  // no buttons

    ASSERT_TRUE(BringToFront(about));
    PressKey(closeKey, closeKey == VK_F4);  // Esc, then Alt+F4 as the title bar's Close
    EXPECT_TRUE(WaitUntilClosed(L"About Dealminder"));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(session.MainWindow()) != FALSE; }));
  }
}

}  // namespace
}  // namespace e2e
