#include "base/text_win.h"

#include <windows.h>

namespace dlm::win {

namespace {

int Utf8Size(std::wstring_view text) {
  return WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                             nullptr, nullptr);
}

void ToUtf8(std::wstring_view text, char* bytes, int size) {
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes, size, nullptr,
                      nullptr);
}

}  // namespace

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = Utf8Size(text);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  ToUtf8(text, bytes.data(), size);
  return bytes;
}

SecretText SecretUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = Utf8Size(text);
  SecretText bytes = SecretText::OfSize(static_cast<size_t>(size > 0 ? size : 0));
  ToUtf8(text, bytes.Data(), size);
  return bytes;
}

std::wstring FromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

void WipeWide(std::wstring& text) {
  WipeBytes(text.data(), text.size() * sizeof(wchar_t));
  text.clear();
}

std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view text, bool* lossy) {
  if (lossy) *lossy = false;
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  if (GetACP() == CP_UTF8) {
    // UTF-8 takes neither WC_NO_BEST_FIT_CHARS nor a default character; only
    // lone surrogates are lost.
    int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr, 0,
                                     nullptr, nullptr);
    DWORD flags = WC_ERR_INVALID_CHARS;
    if (length == 0) {
      if (lossy) *lossy = true;
      flags = 0;
      length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    }
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, flags, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
  }
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                         0, nullptr, &usedDefault);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, narrow.data(), length,
                      nullptr, nullptr);
  if (lossy) *lossy = usedDefault != FALSE;
  return narrow;
}

std::wstring UnkeptCharacters(std::wstring_view text) {
  std::wstring unkept;
  for (size_t i = 0; i < text.size();) {
    // A surrogate pair is one character.
    const size_t length =
        IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]) ? 2 : 1;
    const std::wstring_view character = text.substr(i, length);
    bool lossy = false;
    Narrow(character, &lossy);
    if (lossy && unkept.find(character) == std::wstring::npos) unkept += character;
    i += length;
  }
  return unkept;
}

std::wstring WithLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out.push_back('\n');
  }
  return Widen(out);
}

}  // namespace dlm::win
