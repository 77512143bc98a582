// WinDeskServices, the user and the screen: message boxes, the text prompt,
// the screen size, event yielding and the beep.
#include "desk/desk_win.h"

#include <array>
#include <cstdio>
#include <utility>

#include "window_kit/dialog_win.h"
#include "window_kit/message_loop_win.h"
#include "window_kit/text_win.h"
#include "window_kit/twips_win.h"

namespace dlm {
namespace {

using win::Narrow;
using win::UnkeptCharacters;
using win::Widen;
using win::WithLineFeeds;

UINT MessageBoxFlags(MessageStyle style) {
  switch (style) {
    case MessageStyle::Ok: return MB_OK;
    case MessageStyle::OkCancel: return MB_OKCANCEL;
    case MessageStyle::YesNo: return MB_YESNO;
    case MessageStyle::Exclamation: return MB_OK | MB_ICONEXCLAMATION;
    case MessageStyle::RetryCancel: return MB_RETRYCANCEL | MB_ICONEXCLAMATION;
  }
  return MB_OK;
}

MessageResult ToMessageResult(int pressed) {
  switch (pressed) {
    case IDCANCEL: return MessageResult::Cancel;
    case IDYES: return MessageResult::Yes;
    case IDNO: return MessageResult::No;
    case IDRETRY: return MessageResult::Retry;
    default: return MessageResult::Ok;  // IDOK, or no box at all
  }
}

// ---------------------------------------------------------------- text prompt

// A prompt and an answer box with OK and Cancel, as small as a question box.
class PromptDialog : public win::Dialog {
 public:
  PromptDialog(std::wstring title, std::wstring prompt, std::wstring answer, int maxLength)
      : title_(std::move(title)),
        prompt_(std::move(prompt)),
        answer_(std::move(answer)),
        maxLength_(maxLength) {}

  const std::wstring& Answer() const { return answer_; }

 protected:
  const wchar_t* Caption() const override { return title_.c_str(); }
  DWORD Style() const override { return win::kFixedDialogStyle | WS_SYSMENU | DS_SETFOREGROUND; }
  SIZE ClientTwips() const override { return {5790, 1860}; }
  void OnInit() override;
  void OnOK() override {
    answer_ = ItemText(kIdAnswer);
    Dialog::OnOK();
  }

 private:
  enum : int { kIdPrompt = 100, kIdAnswer };
  // The answer box comes first in the tab order: it has the focus, and Tab
  // leads on to OK and Cancel.
  static constexpr std::array<win::ControlSpec, 4> kLayout{{
      {win::ControlKind::Edit, kIdAnswer, L"", 120, 1380, 5535, 315},
      {win::ControlKind::Label, kIdPrompt, L"", 120, 120, 4200, 1080, SS_NOPREFIX},
      {win::ControlKind::DefaultButton, IDOK, L"OK", 4440, 120, 1215, 375},
      {win::ControlKind::Button, IDCANCEL, L"Cancel", 4440, 600, 1215, 375},
  }};

  std::wstring title_;
  std::wstring prompt_;
  std::wstring answer_;
  int maxLength_;
};

void PromptDialog::OnInit() {
  CreateControls(kLayout);
  SetItemText(kIdPrompt, prompt_);
  SetItemText(kIdAnswer, answer_);
  if (maxLength_ > 0) SendMessageW(Item(kIdAnswer), EM_LIMITTEXT, maxLength_, 0);
  // Centred on the screen's work area, as the system's own question boxes are.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT frame{};
  GetWindowRect(Handle(), &frame);
  SetWindowPos(Handle(), nullptr,
               work.left + (work.right - work.left - (frame.right - frame.left)) / 2,
               work.top + (work.bottom - work.top - (frame.bottom - frame.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  FocusItem(kIdAnswer);
  SendMessageW(Item(kIdAnswer), EM_SETSEL, 0, -1);
}

}  // namespace

MessageResult WinDeskServices::ShowMessage(const std::string& text, MessageStyle style,
                                           const std::string& title) {
  HWND owner = GetActiveWindow();
  UINT flags = MessageBoxFlags(style);
  // With no window of ours active, all of them wait for the answer.
  if (!owner) flags |= MB_TASKMODAL;
  return ToMessageResult(
      MessageBoxW(owner, WithLineFeeds(text).c_str(), Widen(title).c_str(), flags));
}

std::string WinDeskServices::AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText, int maxLength) {
  PromptDialog dialog(Widen(title), WithLineFeeds(prompt), Widen(defaultText), maxLength);
  if (dialog.RunModal(GetActiveWindow()) != IDOK) return {};
  return Narrow(dialog.Answer());
}

std::string WinDeskServices::AskName(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText, int maxLength,
                                     std::string& unkept) {
  unkept.clear();
  PromptDialog dialog(Widen(title), WithLineFeeds(prompt), Widen(defaultText), maxLength);
  if (dialog.RunModal(GetActiveWindow()) != IDOK) return {};
  std::wstring name = dialog.Answer();
  const size_t first = name.find_first_not_of(L' ');
  name = first == std::wstring::npos ? L""
                                     : name.substr(first, name.find_last_not_of(L' ') - first + 1);
  const std::wstring lost = UnkeptCharacters(name);
  for (size_t i = 0; i < lost.size(); ++i) {
    auto code = static_cast<unsigned>(lost[i]);
    if (IS_HIGH_SURROGATE(lost[i]) && i + 1 < lost.size() && IS_LOW_SURROGATE(lost[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned>(lost[++i]) - 0xDC00);
    }
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", code);
    unkept += (unkept.empty() ? "" : " ") + std::string(text);
  }
  // Under a double-byte code page a byte cut could split a character.
  std::string narrow = Narrow(name);
  while (maxLength > 0 && narrow.size() > static_cast<size_t>(maxLength)) {
    name.pop_back();
    if (!name.empty() && IS_HIGH_SURROGATE(name.back())) name.pop_back();
    narrow = Narrow(name);
  }
  return narrow;
}

ScreenTwips WinDeskServices::ScreenSize() {
  const int dpi = win::ScreenDpi();
  ScreenTwips size;
  size.width = win::PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), dpi);
  size.height = win::PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), dpi);
  return size;
}

void WinDeskServices::YieldEvents() { win::DispatchPendingMessages(); }

void WinDeskServices::Beep() { MessageBeep(MB_OK); }

}  // namespace dlm
