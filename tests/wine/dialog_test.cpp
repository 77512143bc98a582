// The window kit's dialog base under real keyboard input: a small form built
// the way the program's windows are, typed into from a second thread that
// plays the user (the form's modal loop blocks this one).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>

#include "base/text_win.h"
#include "desk/desk_win.h"
#include "tests/support/key_target.h"
#include "window_kit/dialog_win.h"

namespace dlm::test {
namespace {

using win::ControlKind;
using win::ControlSpec;

enum : int {
  kFirst = 101,
  kFirstLabel,
  kHiddenLabel,
  kHidden,
  kSecondLabel,
  kSecond,
  kOff,
  kOther
};

// Tab order: first box, a label whose box is hidden, the hidden box, a
// second box, a disabled button, OK (the default), another button, Cancel.
constexpr std::array<ControlSpec, 10> kLayout{{
    {ControlKind::LabelRight, kFirstLabel, L"&First:", 120, 120, 900, 255},
    {ControlKind::Edit, kFirst, L"", 1080, 120, 1200, 285},
    {ControlKind::LabelRight, kHiddenLabel, L"&Hidden:", 120, 480, 900, 255},
    {ControlKind::Edit, kHidden, L"", 1080, 480, 1200, 285},
    {ControlKind::LabelRight, kSecondLabel, L"&Second:", 120, 840, 900, 255},
    {ControlKind::Edit, kSecond, L"", 1080, 840, 1200, 285},
    {ControlKind::Button, kOff, L"&Off", 120, 1320, 900, 375},
    {ControlKind::DefaultButton, IDOK, L"OK", 1080, 1320, 900, 375},
    {ControlKind::Button, kOther, L"O&ther", 120, 1800, 900, 375},
    {ControlKind::Button, IDCANCEL, L"Cancel", 1080, 1800, 900, 375},
}};

class KeyboardForm : public win::Dialog {
 public:
  std::string first, second, hidden;
  std::string ended;  // which button closed the form

 protected:
  const wchar_t* Caption() const override { return L"Keyboard Form"; }
  DWORD Style() const override { return win::kFixedDialogStyle | WS_SYSMENU; }
  SIZE ClientTwips() const override { return {2400, 2300}; }
  void OnInit() override {
    CreateControls(kLayout);
    ShowItem(kHidden, false);
    EnableItem(kOff, false);
    FocusItem(kFirst);
  }
  void OnButtonClicked(int id) override {
    if (id == kOther) End("other");
    Dialog::OnButtonClicked(id);
  }
  void OnOK() override { End("ok"); }
  void OnCancel() override { End("cancel"); }

 private:
  void End(const char* how) {
    first = win::Narrow(ItemText(kFirst));
    second = win::Narrow(ItemText(kSecond));
    hidden = win::Narrow(ItemText(kHidden));
    ended = how;
    EndModal(IDOK);
  }
};

// Types into the form once it shows; cancels it should typing fail, so a
// failing test does not hang.
class User {
 public:
  explicit User(std::string keys, bool shiftTabFirst)
      : thread_([keys = std::move(keys), shiftTabFirst, this] {
          WinDeskServices desk;
          HWND form = nullptr;
          WaitFor(
              [&] {
                form = FindWindowW(L"#32770", L"Keyboard Form");
                return form && IsWindowVisible(form);
              },
              kWait);
          if (form && desk.ActivateWindow("Keyboard Form")) {
            if (shiftTabFirst) ShiftTab(desk);
            typed_ = desk.SendKeystrokes(keys);
          }
          // Whatever happened, the form goes, so that a failing case fails
          // instead of hanging the run.
          if (form && !WaitFor([&] { return !IsWindow(form); }, kWait)) {
            forced_ = true;
            PostMessageW(form, WM_COMMAND, IDCANCEL, 0);
          }
        }) {}
  ~User() {
    if (thread_.joinable()) thread_.join();
  }
  bool Typed() {
    if (thread_.joinable()) thread_.join();
    return typed_;
  }
  // The form was still open after the keys and had to be closed.
  bool Forced() {
    if (thread_.joinable()) thread_.join();
    return forced_;
  }

 private:
  // The key notation has no Shift; Shift+Tab goes in as raw input, and an
  // empty key text then waits until the form has taken it.
  static void ShiftTab(WinDeskServices& desk) {
    INPUT keys[4]{};
    const WORD codes[4] = {VK_SHIFT, VK_TAB, VK_TAB, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
      keys[i].type = INPUT_KEYBOARD;
      keys[i].ki.wVk = codes[i];
      keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
    desk.SendKeystrokes("");
  }

  bool typed_ = false;
  bool forced_ = false;
  std::thread thread_;
};

struct KeyCase {
  const char* keys;
  bool shiftTabFirst;
  const char* first;
  const char* second;
  const char* ended;
};

const KeyCase kKeyCases[] = {
    {"ab{ENTER}", false, "ab", "", "ok"},        // the first box has the focus; Enter is OK
    {"{TAB}ab{ENTER}", false, "", "ab", "ok"},   // Tab skips the hidden box
    {"%sab{ENTER}", false, "", "ab", "ok"},      // a label's Alt letter reaches its box
    {"%hab{ENTER}", false, "", "ab", "ok"},      // ...or the next usable one when it is hidden
    {"{TAB}{TAB}{ENTER}", false, "", "", "ok"},  // the disabled button is skipped: OK
    {"{TAB}{TAB}{TAB}{ENTER}", false, "", "", "other"},  // Enter presses the focused button
    {"{ENTER}", true, "", "", "cancel"},       // Shift+Tab from the first box wraps to Cancel
    {"%tab", false, "", "", "other"},          // a button's Alt letter presses it
    {"ab{ESC}", false, "ab", "", "cancel"},    // Esc is Cancel
    {"%{F4}", false, "", "", "cancel"},        // and so is closing the window
    {"%x%fab{ENTER}", false, "ab", "", "ok"},  // an unknown Alt letter changes nothing
};

TEST(DialogKeyboard, TabOrderAltLettersAndDefaultButton) {
  for (const KeyCase& c : kKeyCases) {
    KeyboardForm form;
    User user(c.keys, c.shiftTabFirst);
    form.RunModal(nullptr);
    EXPECT_TRUE(user.Typed()) << c.keys;
    EXPECT_FALSE(user.Forced()) << c.keys;
    EXPECT_EQ(form.ended, c.ended) << c.keys;
    EXPECT_EQ(form.first, c.first) << c.keys;
    EXPECT_EQ(form.second, c.second) << c.keys;
    EXPECT_EQ(form.hidden, "") << c.keys;
  }
}

}  // namespace
}  // namespace dlm::test
