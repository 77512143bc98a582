// Text between the portable code, which holds texts as bytes in the system's
// ANSI code page (as the data file stores them), and the wide Win32 API.
#pragma once

#include <string>
#include <string_view>

namespace dlm::win {

std::wstring Widen(std::string_view text);
// Characters without a form in the code page become its default character;
// best-fit mapping stays off, so a name that merely reads like another name
// never turns into it. `lossy` tells whether that happened.
std::string Narrow(std::wstring_view text, bool* lossy = nullptr);
// The program breaks lines with a lone carriage return; static controls and
// message boxes want a carriage return and a line feed.
std::wstring WithLineFeeds(std::string_view text);

}  // namespace dlm::win
