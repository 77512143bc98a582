// Text between the portable code, which holds texts as bytes in the system's
// ANSI code page (as the data file stores them), and the wide Win32 API.
#pragma once

#include <string>
#include <string_view>

#include "base/secret_text.h"

namespace dlm::win {

std::wstring Widen(std::string_view text);
// Characters without a form in the code page become its default character;
// best-fit mapping stays off, so a name that merely reads like another name
// never turns into it. `lossy` tells whether that happened.
std::string Narrow(std::wstring_view text, bool* lossy = nullptr);
// The characters of `text` that Narrow cannot keep, each once, in order.
std::wstring UnkeptCharacters(std::wstring_view text);

// UTF-8, which keeps every character: for passwords, and for texts the
// system names things by. Invalid UTF-16 (a lone surrogate) becomes U+FFFD.
std::string Utf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
// The same for a password: no copy is left in freed memory. The wide text is
// the caller's to wipe (WipeWide).
SecretText SecretUtf8(std::wstring_view text);
// Wipes a wide text's characters in place and empties it.
void WipeWide(std::wstring& text);

// The program breaks lines with a lone carriage return; static controls and
// message boxes want a carriage return and a line feed.
std::wstring WithLineFeeds(std::string_view text);

}  // namespace dlm::win
