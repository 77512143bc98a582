// ActivateWindow and SendKeystrokes against windows of other processes, as
// the program drives FreeCell. Each check reads the target's log at once
// after the call: the call itself must have waited for the keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "desk/desk_win.h"
#include "tests/support/key_target.h"

namespace dlm::test {
namespace {

using Lines = std::vector<std::string>;

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The key messages only, without the window commands between them.
Lines KeysOnly(const Lines& lines) {
  Lines keys;
  for (const std::string& line : lines) {
    if (line.rfind("SYSCOMMAND", 0) != 0 && line.rfind("CLOSE", 0) != 0) keys.push_back(line);
  }
  return keys;
}

bool Contains(const Lines& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

constexpr char kSysMinimize[] = "SYSCOMMAND F020";
constexpr char kSysRestore[] = "SYSCOMMAND F120";

TEST(DeskActivate, ExactTitleWinsOverAPrefixInFront) {
  KeyTarget exact(L"Desk Target");
  KeyTarget longer(L"Desk Target Two");
  ASSERT_TRUE(exact.Started() && longer.Started());
  ASSERT_EQ(GetForegroundWindow(), longer.Window());  // the later one came up in front
  WinDeskServices desk;

  ASSERT_TRUE(desk.ActivateWindow("Desk Target"));
  EXPECT_EQ(GetForegroundWindow(), exact.Window());
  ASSERT_TRUE(desk.SendKeystrokes("R"));
  EXPECT_EQ(exact.NewLines(), KeyLines('R', 'r'));
  EXPECT_EQ(longer.NewLines(), Lines{});

  ASSERT_TRUE(desk.ActivateWindow("Desk Target T"));
  EXPECT_EQ(GetForegroundWindow(), longer.Window());
  ASSERT_TRUE(desk.SendKeystrokes("N"));
  EXPECT_EQ(longer.NewLines(), KeyLines('N', 'n'));
  EXPECT_EQ(exact.NewLines(), Lines{});
}

TEST(DeskActivate, APrefixMatchesWhenNoTitleIsEqual) {
  KeyTarget first(L"Desk Prefix One");
  KeyTarget other(L"Desk Other Window");
  ASSERT_TRUE(first.Started() && other.Started());
  WinDeskServices desk;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(desk.ActivateWindow("Desk Prefix"));
    EXPECT_EQ(GetForegroundWindow(), first.Window());
    ASSERT_TRUE(desk.ActivateWindow("Desk Oth"));
    EXPECT_EQ(GetForegroundWindow(), other.Window());
  }
  // With two windows that begin alike, one of them is taken.
  KeyTarget second(L"Desk Prefix Two");
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(desk.ActivateWindow("Desk Oth"));
  ASSERT_TRUE(desk.ActivateWindow("Desk Prefix"));
  const HWND front = GetForegroundWindow();
  EXPECT_TRUE(front == first.Window() || front == second.Window());
}

// A desk scoped to one program and its titles reaches nothing else, however
// alike another window's title begins, and whichever is in front.
TEST(DeskActivate, AScopedDeskReachesOnlyItsProgramsWindowsWithItsTitles) {
  KeyTarget own(L"Desk Scope #1");
  KeyTarget alike(L"Desk Scope #1 notes.txt");
  ASSERT_TRUE(own.Started() && alike.Started());
  ASSERT_EQ(GetForegroundWindow(), alike.Window());
  const auto fits = [](const std::string& title) { return title == "Desk Scope #1"; };
  WinDeskServices desk({}, {"DESK_KEY_TARGET.EXE", fits});

  for (const char* title : {"Desk Scope", "Desk Scope #1"}) {
    SCOPED_TRACE(title);
    EXPECT_EQ(desk.ProbeWindow(title), WindowResponse::Answering);
    ASSERT_TRUE(desk.ActivateWindow(title));
    EXPECT_EQ(GetForegroundWindow(), own.Window());
    ASSERT_TRUE(desk.SendKeystrokes("R"));
    EXPECT_EQ(own.NewLines(), KeyLines('R', 'r'));
  }
  EXPECT_FALSE(desk.ActivateWindow("Desk Scope #1 n"));
  EXPECT_EQ(alike.NewLines(), Lines{});

  // The right title in another program's window is not enough.
  WinDeskServices elsewhere({}, {"freecell.exe", fits});
  EXPECT_EQ(elsewhere.ProbeWindow("Desk Scope"), WindowResponse::None);
  EXPECT_FALSE(elsewhere.ActivateWindow("Desk Scope #1"));
  EXPECT_FALSE(elsewhere.CloseOtherDialogs());
  EXPECT_EQ(own.NewLines(), Lines{});
  EXPECT_FALSE(own.HasExited() || alike.HasExited());
}

TEST(DeskActivate, NoMatchFailsAndLeavesTheFrontAlone) {
  KeyTarget target(L"Desk Lonely");
  KeyTarget other(L"Desk Bystander");
  ASSERT_TRUE(target.Started() && other.Started());
  const HWND front = GetForegroundWindow();
  ASSERT_EQ(front, other.Window());
  WinDeskServices desk;
  for (const char* title : {"Desk Lonely Hearts", "desk lonely", "No Such Window", "Lonely", ""}) {
    EXPECT_FALSE(desk.ActivateWindow(title)) << "\"" << title << "\"";
    EXPECT_EQ(GetForegroundWindow(), front) << "\"" << title << "\"";
  }
  // A hidden window is no match either.
  ShowWindow(target.Window(), SW_HIDE);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(target.Window()); }, kWait));
  EXPECT_FALSE(desk.ActivateWindow("Desk Lonely"));
  EXPECT_EQ(GetForegroundWindow(), front);
}

TEST(DeskKeys, EveryKeyReachesTheWindowJustActivatedInOrder) {
  KeyTarget left(L"Desk Left");
  KeyTarget right(L"Desk Right");
  ASSERT_TRUE(left.Started() && right.Started());
  WinDeskServices desk;
  const Lines deal = Concat({KeyLines('5', '5'), KeyLines('7', '7'), KeyLines(VK_RETURN, '\r')});
  const Lines selectGame = KeyLines(VK_F3);
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(desk.ActivateWindow("Desk Left"));
    ASSERT_TRUE(desk.SendKeystrokes("57{ENTER}"));
    EXPECT_EQ(left.NewLines(), deal) << "round " << round;
    ASSERT_TRUE(desk.ActivateWindow("Desk Right"));
    ASSERT_TRUE(desk.SendKeystrokes("{F3}"));
    EXPECT_EQ(right.NewLines(), selectGame) << "round " << round;
  }
  EXPECT_EQ(left.NewLines(), Lines{});
}

TEST(DeskKeys, ABusyTargetIsWaitedFor) {
  KeyTarget target(L"Desk Busy", {.slow = true});
  ASSERT_TRUE(target.Started());
  WinDeskServices desk;
  ASSERT_TRUE(desk.ActivateWindow("Desk Busy"));
  ASSERT_TRUE(desk.SendKeystrokes("32000{ENTER}"));
  EXPECT_EQ(target.NewLines(),
            Concat({KeyLines('3', '3'), KeyLines('2', '2'), KeyLines('0', '0'), KeyLines('0', '0'),
                    KeyLines('0', '0'), KeyLines(VK_RETURN, '\r')}));
}

TEST(DeskKeys, AltHoldsForTheOneKeyAfterIt) {
  KeyTarget target(L"Desk Alt");
  ASSERT_TRUE(target.Started());
  WinDeskServices desk;
  ASSERT_TRUE(desk.ActivateWindow("Desk Alt"));
  ASSERT_TRUE(desk.SendKeystrokes("%NR"));
  const Lines altN{"SYSKEYDOWN 12", "SYSKEYDOWN 4E", "SYSCHAR 6E", "SYSKEYUP 4E", "KEYUP 12"};
  EXPECT_EQ(KeysOnly(target.NewLines()), Concat({altN, KeyLines('R', 'r')}));
}

TEST(DeskKeys, AltF4ClosesTheWindow) {
  KeyTarget target(L"Desk Closing");
  ASSERT_TRUE(target.Started());
  WinDeskServices desk;
  ASSERT_TRUE(desk.ActivateWindow("Desk Closing"));
  ASSERT_TRUE(desk.SendKeystrokes("%{F4}"));
  EXPECT_TRUE(Contains(target.NewLines(), "CLOSE 0"));
  EXPECT_TRUE(target.HasExited(5000));
}

TEST(DeskKeys, WindowMenuMinimizesAndRestores) {
  KeyTarget target(L"Desk Menu");
  ASSERT_TRUE(target.Started());
  WinDeskServices desk;
  ASSERT_TRUE(desk.ActivateWindow("Desk Menu"));

  ASSERT_TRUE(desk.SendKeystrokes("% N"));
  EXPECT_TRUE(IsIconic(target.Window()));
  EXPECT_TRUE(Contains(target.NewLines(), kSysMinimize));

  // A minimized window can be activated, and its window menu restores it.
  ASSERT_TRUE(desk.ActivateWindow("Desk Menu"));
  ASSERT_TRUE(desk.SendKeystrokes("% R"));
  EXPECT_FALSE(IsIconic(target.Window()));
  EXPECT_TRUE(Contains(target.NewLines(), kSysRestore));

  // The same in two calls, as the program sends it when its window is
  // minimized and restored: the menu stays open between them.
  ASSERT_TRUE(desk.SendKeystrokes("% "));
  ASSERT_TRUE(desk.SendKeystrokes("N"));
  EXPECT_TRUE(IsIconic(target.Window()));
  ASSERT_TRUE(desk.ActivateWindow("Desk Menu"));
  ASSERT_TRUE(desk.SendKeystrokes("% "));
  ASSERT_TRUE(desk.SendKeystrokes("R"));
  EXPECT_FALSE(IsIconic(target.Window()));
  const Lines lines = target.NewLines();
  EXPECT_TRUE(Contains(lines, kSysMinimize) && Contains(lines, kSysRestore));

  // "%N" is Alt+N, not the window menu: the window stays as it is.
  ASSERT_TRUE(desk.SendKeystrokes("%N"));
  EXPECT_FALSE(IsIconic(target.Window()));
}

TEST(DeskKeys, RefusedNotationTypesNothing) {
  KeyTarget target(L"Desk Refusal");
  ASSERT_TRUE(target.Started());
  WinDeskServices desk;
  ASSERT_TRUE(desk.ActivateWindow("Desk Refusal"));
  for (const char* keys : {"5{NOPE}", "57%", "{ENTER", "5~"}) {
    EXPECT_FALSE(desk.SendKeystrokes(keys)) << keys;
  }
  // Had anything been typed, it would come before this key.
  ASSERT_TRUE(desk.SendKeystrokes("R"));
  EXPECT_EQ(target.NewLines(), KeyLines('R', 'r'));
}

TEST(DeskKeys, AHungTargetDoesNotHangTheCaller) {
  KeyTarget hung(L"Desk Hung", {.hangOnF5 = true});
  KeyTarget other(L"Desk Other");
  ASSERT_TRUE(hung.Started() && other.Started());
  WinDeskServices desk;
  ASSERT_TRUE(desk.ActivateWindow("Desk Hung"));

  WinDeskTimeouts timeouts;
  timeouts.ActivationMs = 500;
  timeouts.KeystrokesMs = 1000;
  WinDeskServices impatient(timeouts);
  ULONGLONG start = GetTickCount64();
  EXPECT_TRUE(impatient.SendKeystrokes("{F5}R"));
  EXPECT_LT(GetTickCount64() - start, 4000u);

  EXPECT_TRUE(desk.ActivateWindow("Desk Other"));
  start = GetTickCount64();
  impatient.ActivateWindow("Desk Hung");
  EXPECT_LT(GetTickCount64() - start, 4000u);
}

// The keys go to whatever has the focus, a window of the caller's own
// thread included: it handles them before the call returns.
TEST(DeskKeys, OwnWindowGetsTheKeysBeforeTheCallReturns) {
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 80,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  SetWindowTextW(edit, L"");
  // An edit control as a top-level window takes its own title as text, so
  // the title is set after the text is cleared, through the window itself.
  DefWindowProcW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Desk Own Window"));
  WinDeskServices desk;
  ASSERT_TRUE(desk.ActivateWindow("Desk Own Window"));
  SetFocus(edit);
  ASSERT_TRUE(desk.SendKeystrokes("abc"));
  wchar_t text[16] = {};
  GetWindowTextW(edit, text, 16);
  EXPECT_STREQ(text, L"abc");
  DestroyWindow(edit);
}

}  // namespace
}  // namespace dlm::test
