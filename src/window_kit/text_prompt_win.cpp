#include "window_kit/text_prompt_win.h"

#include <array>
#include <utility>

#include "window_kit/dialog_win.h"

namespace dlm::win {
namespace {

// A prompt and an answer box with OK and Cancel, as small as a question box.
class PromptDialog : public Dialog {
 public:
  PromptDialog(std::wstring title, std::wstring prompt, std::wstring answer, int maxLength)
      : title_(std::move(title)),
        prompt_(std::move(prompt)),
        answer_(std::move(answer)),
        maxLength_(maxLength) {}

  const std::wstring& Answer() const { return answer_; }

 protected:
  const wchar_t* Caption() const override { return title_.c_str(); }
  DWORD Style() const override { return kFixedDialogStyle | WS_SYSMENU | DS_SETFOREGROUND; }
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
  static constexpr std::array<ControlSpec, 4> kLayout{{
      {ControlKind::Edit, kIdAnswer, L"", 120, 1380, 5535, 315},
      {ControlKind::Label, kIdPrompt, L"", 120, 120, 4200, 1080, SS_NOPREFIX},
      {ControlKind::DefaultButton, IDOK, L"OK", 4440, 120, 1215, 375},
      {ControlKind::Button, IDCANCEL, L"Cancel", 4440, 600, 1215, 375},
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

std::optional<std::wstring> AskTextLine(const std::wstring& title, const std::wstring& prompt,
                                        const std::wstring& answer, int maxLength) {
  PromptDialog dialog(title, prompt, answer, maxLength);
  if (dialog.RunModal(GetActiveWindow()) != IDOK) return std::nullopt;
  return dialog.Answer();
}

}  // namespace dlm::win
