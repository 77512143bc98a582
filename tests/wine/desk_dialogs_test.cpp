// The modal boxes and YieldEvents. The boxes block the calling thread, so a
// second thread plays the user: it waits for the box and types into it
// through a desktop services object of its own.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "base/message_loop_win.h"
#include "desk/desk_win.h"
#include "tests/support/key_target.h"
#include "window_kit/text_prompt_win.h"

namespace dlm::test {
namespace {

// Types `keys` into the window titled `title` once it is up. Should that
// fail, it cancels the box, so that a failing test does not hang.
class User {
 public:
  User(std::string title, std::string keys)
      : thread_([title = std::move(title), keys = std::move(keys), this] {
          WinDeskServices desk;
          HWND box = nullptr;
          WaitFor(
              [&] {
                box = FindWindowW(L"#32770", Widen(title).c_str());
                return box && IsWindowVisible(box);
              },
              kWait);
          if (box && desk.ActivateWindow(title)) typed_ = desk.SendKeystrokes(keys);
          if (!typed_ && box) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        }) {}
  ~User() {
    if (thread_.joinable()) thread_.join();
  }
  bool Typed() {
    if (thread_.joinable()) thread_.join();
    return typed_;
  }

 private:
  bool typed_ = false;
  std::thread thread_;
};

struct AskCase {
  const char* keys;
  const char* defaultText;
  const char* answer;
};

const AskCase kAskCases[] = {
    {"{ENTER}", "Anonymous", "Anonymous"},   // the preset text is kept
    {"Bob{ENTER}", "Anonymous", "bob"},      // typing replaces the selected preset
    {"{END}7{ENTER}", "Player", "Player7"},  // the preset can be added to
    {"{ESC}", "Anonymous", ""},              // Cancel gives empty text
    {"x{TAB}{ENTER}", "", "x"},              // Tab leads to OK...
    {"x{TAB}{TAB}{ENTER}", "", ""},          // ...and on to Cancel
    {"%{F4}", "Anonymous", ""},              // closing the box is Cancel too
};

TEST(DeskAskText, AnswersAsTyped) {
  WinDeskServices desk({}, {}, win::AskTextLine);
  for (const AskCase& c : kAskCases) {
    User user("Desk Question", c.keys);
    EXPECT_EQ(desk.AskText("New Player Name: ", "Desk Question", c.defaultText, 0), c.answer)
        << c.keys;
    EXPECT_TRUE(user.Typed()) << c.keys;
  }
}

// A desk made without the window kit's prompt shows no window and asks
// nothing: both questions come back as a Cancel would.
TEST(DeskAskText, WithoutAPromptAnswersAsCancel) {
  WinDeskServices desk;
  EXPECT_EQ(desk.AskText("New Player Name: ", "Desk Question", "Anonymous", 0), "");
  std::string unkept = "left from before";
  EXPECT_EQ(desk.AskName("New Player Name: ", "Desk Question", "Anonymous", 0, unkept), "");
  EXPECT_EQ(unkept, "");
}

struct MessageCase {
  MessageStyle style;
  const char* keys;
  MessageResult result;
};

const MessageCase kMessageCases[] = {
    {MessageStyle::Ok, "{ENTER}", MessageResult::Ok},
    {MessageStyle::Exclamation, "{ENTER}", MessageResult::Ok},
    {MessageStyle::OkCancel, "{ENTER}", MessageResult::Ok},
    {MessageStyle::OkCancel, "{ESC}", MessageResult::Cancel},
    {MessageStyle::YesNo, "y", MessageResult::Yes},
    {MessageStyle::YesNo, "n", MessageResult::No},
    {MessageStyle::RetryCancel, "r", MessageResult::Retry},
    {MessageStyle::RetryCancel, "{ENTER}", MessageResult::Retry},
    {MessageStyle::RetryCancel, "{ESC}", MessageResult::Cancel},
};

TEST(DeskShowMessage, ReturnsTheButtonPressed) {
  WinDeskServices desk;
  for (const MessageCase& c : kMessageCases) {
    User user("Desk Message", c.keys);
    EXPECT_EQ(desk.ShowMessage("First line\rSecond line", c.style, "Desk Message"), c.result)
        << "style " << static_cast<int>(c.style) << " keys " << c.keys;
    EXPECT_TRUE(user.Typed()) << c.keys;
  }
}

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) ++*reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(DeskYieldEvents, RunsThePendingHandlersAndReturns) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"DeskCounting";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"DeskCounting", L"", 0, 0, 0, 10, 10, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  int handled = 0;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&handled));
  for (int i = 0; i < 3; ++i) PostMessageW(window, WM_APP, 0, 0);

  WinDeskServices desk;
  desk.YieldEvents();
  EXPECT_EQ(handled, 3);
  desk.YieldEvents();  // nothing pending: returns at once
  EXPECT_EQ(handled, 3);
  DestroyWindow(window);
}

TEST(DeskYieldEvents, LeavesTheQuitMessageForTheMainLoop) {
  PostQuitMessage(3);
  WinDeskServices desk;
  desk.YieldEvents();
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);
}

// A window with two boxes; Tab posted to the first one.
struct TwoBoxes {
  HWND window;
  HWND first;
  HWND second;
  TwoBoxes() {
    window = CreateWindowExW(0, L"STATIC", L"Desk Two Boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                             50, 300, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    first = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10,
                            100, 24, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    second = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10,
                             40, 100, 24, window, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~TwoBoxes() { DestroyWindow(window); }
  void PressTab() {
    SetFocus(first);
    PostMessageW(first, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(first, WM_KEYUP, VK_TAB, 0xC00F0001);
  }
};

TEST(DeskYieldEvents, RegisteredWindowsGetDialogKeys) {
  WinDeskServices desk;
  TwoBoxes boxes;
  ASSERT_TRUE(boxes.window && boxes.first && boxes.second);
  SetForegroundWindow(boxes.window);

  win::RegisterDialogWindow(boxes.window);
  boxes.PressTab();
  desk.YieldEvents();
  EXPECT_EQ(GetFocus(), boxes.second);

  win::UnregisterDialogWindow(boxes.window);
  boxes.PressTab();
  desk.YieldEvents();
  EXPECT_EQ(GetFocus(), boxes.first);
}

}  // namespace
}  // namespace dlm::test
