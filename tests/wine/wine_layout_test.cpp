// The Wine run itself: every program the tests start inherits this test
// program's address layout, and with Debian's Wine a randomized one now and
// then leaves no room for Wine's shared user data, so that a start of
// dealminder.exe or freecell.exe fails (scripts/with-wine.sh).
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace dlm::test {
namespace {

// Linux's personality flag that turns address randomization off.
constexpr unsigned long kAddrNoRandomize = 0x0040000;

TEST(WineRunTest, ProgramsStartWithoutAddressRandomization) {
  // Wine's Z: drive is the Linux root.
  HANDLE file = CreateFileW(L"Z:\\proc\\self\\personality", GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) GTEST_SKIP() << "not under Wine on Linux";
  char text[32] = {};
  DWORD read = 0;
  const BOOL ok = ReadFile(file, text, sizeof(text) - 1, &read, nullptr);
  CloseHandle(file);
  ASSERT_TRUE(ok);
  const unsigned long personality = std::strtoul(text, nullptr, 16);
  EXPECT_NE(personality & kAddrNoRandomize, 0u)
      << "personality " << std::string(text, read > 0 ? read - 1 : 0)
      << "; the Wine tests run through scripts/with-wine.sh";
}

}  // namespace
}  // namespace dlm::test
