// WinDeskServices, the user and the screen: message boxes, the text prompt,
// the screen size, event yielding and the beep.
#include "desk/desk_win.h"

#include <cstdio>

#include "base/message_loop_win.h"
#include "base/text_win.h"
#include "base/twips_win.h"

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

// MessageBoxW returns 0 when it fails, which falls to the default and so reads as Ok.
MessageResult ToMessageResult(int pressed) {
  switch (pressed) {
    case IDCANCEL: return MessageResult::Cancel;
    case IDYES: return MessageResult::Yes;
    case IDNO: return MessageResult::No;
    case IDRETRY: return MessageResult::Retry;
    default: return MessageResult::Ok;  // IDOK, or no box at all
  }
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

// A cancelled box, one left empty and a missing prompt_ all give "", so the caller cannot tell
// them apart.
std::string WinDeskServices::AskText(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText, int maxLength) {
  if (!prompt_) return {};
  const auto answer = prompt_(Widen(title), WithLineFeeds(prompt), Widen(defaultText), maxLength);
  return answer ? Narrow(*answer) : std::string();
}

std::string WinDeskServices::AskName(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText, int maxLength,
                                     std::string& unkept) {
  // Cleared before the early returns, so that no list from an earlier call survives a cancel.
  unkept.clear();
  if (!prompt_) return {};
  const auto answer = prompt_(Widen(title), WithLineFeeds(prompt), Widen(defaultText), maxLength);
  if (!answer) return {};
  std::wstring name = *answer;
  // Only spaces are trimmed: "  Ann " has first 2 and last 4, so 3 characters stay. An all-blank
  // name needs its own case, as substr would throw at npos.
  const size_t first = name.find_first_not_of(L' ');
  name = first == std::wstring::npos ? L""
                                     : name.substr(first, name.find_last_not_of(L' ') - first + 1);
  // Checked before the length cut, so characters that the cut then drops are reported too.
  const std::wstring lost = UnkeptCharacters(name);
  for (size_t i = 0; i < lost.size(); ++i) {
    auto code = static_cast<unsigned>(lost[i]);
    // A surrogate pair is named as one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // U+1F600. The ++i below consumes the low half; an unpaired half is named by its own value.
    if (IS_HIGH_SURROGATE(lost[i]) && i + 1 < lost.size() && IS_LOW_SURROGATE(lost[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned>(lost[++i]) - 0xDC00);
    }
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", code);
    unkept += (unkept.empty() ? "" : " ") + std::string(text);
  }
  // Under a double-byte code page a byte cut could split a character.
  std::string narrow = Narrow(name);
  // The limit counts bytes, so the wide text is shortened and converted again: with a limit of 5,
  // three two-byte characters (6 bytes) become two (4 bytes). A maxLength of 0 skips the cut.
  while (maxLength > 0 && narrow.size() > static_cast<size_t>(maxLength)) {
    name.pop_back();
    // If the character removed was the low half of a pair, its high half must go with it.
    if (!name.empty() && IS_HIGH_SURROGATE(name.back())) name.pop_back();
    narrow = Narrow(name);
  }
  return narrow;
}

ScreenTwips WinDeskServices::ScreenSize() {
  const int dpi = win::ScreenDpi();
  ScreenTwips size;
  // Both metrics are pixels of the primary monitor, converted with the same dpi.
  size.width = win::PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), dpi);
  size.height = win::PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), dpi);
  return size;
}

// Handlers run inside this call, so state they touch may have changed when it returns.
void WinDeskServices::YieldEvents() { win::DispatchPendingMessages(); }

void WinDeskServices::Beep() { MessageBeep(MB_OK); }

}  // namespace dlm
