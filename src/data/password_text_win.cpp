#include "data/password_text.h"

#include <windows.h>

namespace dlm {

std::string PasswordFromAnsi(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int wideSize =
      MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), wideSize);
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, utf8.data(), size, nullptr, nullptr);
  // The wide copy held the password too.
  volatile wchar_t* chars = wide.data();
  for (size_t i = 0; i < wide.size(); ++i) chars[i] = 0;
  return utf8;
}

}  // namespace dlm
