// Passwords are digested in the UTF-8 form of what was typed, so that no
// character the ANSI code page lacks is lost or confused with another.
#pragma once

#include <string_view>

#include "base/secret_text.h"

namespace dlm {

// The typed form of a password that an older data file holds as plain text
// in the ANSI code page: the same route a typed password takes (ANSI to
// UTF-16 to UTF-8), so that the password still opens once digested.
SecretText PasswordFromAnsi(std::string_view ansi);

}  // namespace dlm
