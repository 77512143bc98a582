// A legacy plain-text password reaches the digest in the form a typed one
// does, and a wiped text keeps nothing.
#include "data/password_text.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace dlm::test {
namespace {

TEST(PasswordFromAnsi, KeepsPlainAsciiAsItIs) {
  for (const std::string text : {"", "Old Secret", " ", "a b\tc"}) {
    EXPECT_EQ(PasswordFromAnsi(text).View(), text);
  }
}

#ifdef _WIN32
// What the password box hands over for "été €" (UTF-8) is what the same
// text stored in the ANSI code page turns into.
TEST(PasswordFromAnsi, TakesTheRouteOfATypedPassword) {
  const std::wstring typed = L"\u00e9t\u00e9 \u20ac";
  char ansi[64] = {};
  BOOL lossy = FALSE;
  const int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, typed.c_str(),
                          static_cast<int>(typed.size()), ansi, sizeof ansi, nullptr, &lossy);
  if (lossy) GTEST_SKIP() << "the code page cannot hold the text";
  EXPECT_EQ(PasswordFromAnsi(std::string(ansi, size)).View(), "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
}
#endif

}  // namespace
}  // namespace dlm::test
