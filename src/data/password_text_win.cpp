#include "data/password_text.h"

#include "base/text_win.h"

namespace dlm {

SecretText PasswordFromAnsi(std::string_view ansi) {
  std::wstring wide = win::Widen(ansi);
  SecretText typed = win::SecretUtf8(wide);
  win::WipeWide(wide);  // it held the password too
  return typed;
}

}  // namespace dlm
