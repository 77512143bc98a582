#include "data/password_text.h"

namespace dlm {

// Away from Windows there is no ANSI code page: texts are UTF-8 already.
SecretText PasswordFromAnsi(std::string_view ansi) { return SecretText(ansi); }

}  // namespace dlm
