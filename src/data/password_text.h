// Passwords are digested in the UTF-8 form of what was typed, so that no
// character the ANSI code page lacks is lost or confused with another.
#pragma once

#include <string>

namespace dlm {

// The typed form of a password that an older data file holds as plain text
// in the ANSI code page: the same route a typed password takes (ANSI to
// UTF-16 to UTF-8), so that the password still opens once digested.
std::string PasswordFromAnsi(const std::string& ansi);

// Overwrites a text's bytes and empties it, so that no copy of a password
// outlives its use in freed memory.
void WipeText(std::string& text);

}  // namespace dlm
