#include "data/password_text.h"

namespace dlm {

// Away from Windows there is no ANSI code page: texts are UTF-8 already.
std::string PasswordFromAnsi(const std::string& ansi) { return ansi; }

}  // namespace dlm
