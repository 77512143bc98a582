// The text prompt: a line of text asked for in a window as small as a
// question box, with the prompt, an answer box and OK and Cancel. The
// desktop services ask through it (WinDeskServices' TextPrompt).
#pragma once

#include <optional>
#include <string>

namespace dlm::win {

// Shows the prompt modally over the active window, centred on the screen's
// work area, with `answer` in the box, selected, and at most `maxLength`
// characters typed (0: any). `prompt` breaks its lines with CR LF. The text
// in the box on OK; none on Cancel, Esc or closing.
std::optional<std::wstring> AskTextLine(const std::wstring& title, const std::wstring& prompt,
                                        const std::wstring& answer, int maxLength);

}  // namespace dlm::win
