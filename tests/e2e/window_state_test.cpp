// The main window's remembered position, and FreeCell following its state.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver.h"

namespace e2e {
namespace {

class WindowStateTest : public ::testing::Test {
 protected:
  Session session;

  void Start() {
    ASSERT_NE(session.StartDealminder(), nullptr);
    ASSERT_TRUE(WaitForShownDeal(1));
  }

  HWND Game() { return FindTopWindowStartingWith(L"FreeCell Game #"); }

  // The titles of our game's windows still shown, for a failure message.
  static std::string OpenGameWindows() {
    std::string titles;
    for (HWND window : TopWindowsStartingWith(L"FreeCell")) {
      for (wchar_t ch : WindowTitle(window)) titles += ch < 128 ? static_cast<char>(ch) : '?';
      titles += IsIconic(window) ? " (minimized); " : "; ";
    }
    return titles;
  }

  // Alt+Space and an item's letter on Dealminder's window menu: N minimizes,
  // R restores.
  void UseWindowMenu(WORD item) {
    ASSERT_TRUE(BringToFront(session.MainWindow()));
    PressKey(VK_SPACE, true);
    PressKey(item);
  }

  // Minimizes Dealminder and waits until FreeCell has followed and the
  // desktop has settled. Dealminder's window changes state first and takes
  // FreeCell along afterwards, moving the front window as it goes (and
  // Wine's late focus events may move it once more): keys typed before then
  // land in whichever window Dealminder is working on, as a user who looks
  // at the screen would not type them.
  void MinimizeDealminder() {
    UseWindowMenu('N');
    ASSERT_TRUE(WaitFor([&] { return IsIconic(session.MainWindow()) != FALSE; }));
    EXPECT_TRUE(WaitFor([&] { return Game() && IsIconic(Game()); }));
    ASSERT_TRUE(WaitForQuiet());
  }

  // Closes Dealminder as a user does, and waits until it has ended.
  void CloseDealminder() {
    ASSERT_TRUE(BringToFront(session.MainWindow()));
    PressKey(VK_F4, true);
    ASSERT_TRUE(WaitFor([&] { return !session.DealminderRunning(); }, 20s));
  }
};

TEST_F(WindowStateTest, DraggedPastEachEdgeReopensOnTheScreen) {
  Start();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  RECT start{};
  GetWindowRect(session.MainWindow(), &start);
  const int width = start.right - start.left, height = start.bottom - start.top;

  struct Case {
    const char* edge;
    POINT draggedTo;
    POINT reopensAt;
  };
  const Case cases[] = {
      {"right", {screenWidth - width / 3, 100}, {screenWidth - width, 100}},
      {"left", {-width / 2, 100}, {0, 100}},
      {"top", {200, -height / 2}, {200, 0}},
      {"bottom", {200, screenHeight - height / 3}, {200, screenHeight - height}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    if (c.draggedTo.y >= 0) {
      ASSERT_TRUE(Drag(session.MainWindow(), c.draggedTo));
    } else {
      // No mouse can pull a caption above the screen; another screen layout can leave it there.
      SetWindowPos(session.MainWindow(), nullptr, c.draggedTo.x, c.draggedTo.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CloseDealminder();
    ASSERT_NE(session.StartDealminder(), nullptr);
    RECT placed{};
    ASSERT_TRUE(WaitFor([&] {
      GetWindowRect(session.MainWindow(), &placed);
      return std::abs(placed.left - c.reopensAt.x) <= 2 &&
             std::abs(placed.top - c.reopensAt.y) <= 2;
    })) << placed.left
        << "," << placed.top;
  }
}

TEST_F(WindowStateTest, MinimizeAndRestoreCarryFreeCellAlong) {
  Start();
  ASSERT_NO_FATAL_FAILURE(MinimizeDealminder());

  UseWindowMenu('R');
  ASSERT_TRUE(WaitFor([&] { return !IsIconic(session.MainWindow()); }));
  EXPECT_TRUE(WaitFor([&] { return Game() && !IsIconic(Game()); }));
}

TEST_F(WindowStateTest, ClosingEndsFreeCellAndItsDialogs) {
  struct Case {
    const char* name;
    bool openGameNumber;
  };
  for (Case c : {Case{"deal in progress", false}, Case{"Game Number open", true}}) {
    SCOPED_TRACE(c.name);
    Start();
    if (c.openGameNumber) {
      ASSERT_NE(OpenGameNumber(), nullptr);
    }
    CloseDealminder();
    EXPECT_TRUE(WaitFor([] { return FindTopWindowStartingWith(L"FreeCell") == nullptr; }, 15s));
    EXPECT_EQ(FindTopWindow(L"Game Number"), nullptr);
  }
}

TEST_F(WindowStateTest, ClosingWhileMinimizedRestoresFirst) {
  Start();
  // The deal is won first, so FreeCell closes without its resign question:
  // under Wine, FreeCell's restore from the window menu just before hands
  // out late focus events that can take that question's answer away. The
  // question itself is covered by ClosingEndsFreeCellAndItsDialogs; here
  // the minimize answers "Game Over" with No and leaves the won board.
  ASSERT_TRUE(PostMessageW(Game(), RegisterWindowMessageW(L"FreeCell.WinCurrentDeal"), 0, 0));
  ASSERT_NE(WaitForTopWindow(L"Game Over"), nullptr);
  ASSERT_NO_FATAL_FAILURE(MinimizeDealminder());
  EXPECT_EQ(FindTopWindow(L"Game Over"), nullptr);
  CloseDealminder();
  EXPECT_TRUE(WaitFor([] { return FindTopWindowStartingWith(L"FreeCell") == nullptr; }, 15s))
      << "left open: " << OpenGameWindows();
  dlm::AppData data;
  ASSERT_TRUE(session.ReadDataFile(data));
  // The stored place is the restored window's, not the icon's.
  EXPECT_EQ(data.Current().Top, 0);
}

}  // namespace
}  // namespace e2e
