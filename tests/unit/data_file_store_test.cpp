// The platform's file store on the real disk: the POSIX one natively, the
// Win32 one under Wine.
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/file_store.h"
#include "scratch_directory.h"

namespace dlm {
namespace {

using testing::ReadBytes;
using testing::ScratchDirectory;
using testing::WriteBytes;

// Byte i is seed + 7 * i modulo 256, so Filled(68, 2) starts 2, 9, 16. Different seeds differ at
// every position, which shows up any byte left from another round.
std::vector<uint8_t> Filled(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// The bare names resolve against the scratch directory, which is the working directory while
// `scratch` lives.
TEST(DiskFileStore, ReadsWhatItReplaced) {
  ScratchDirectory scratch;
  DiskFileStore store;
  std::string error;
  // Larger, smaller, empty, then larger again: a rewrite never keeps old bytes.
  for (const std::vector<uint8_t>& bytes :
       {Filled(200000, 1), Filled(68, 2), std::vector<uint8_t>{}, Filled(70000, 3)}) {
    ASSERT_TRUE(store.ReplaceWhole("DLM100.bin", bytes, error)) << error;
    const auto read = store.ReadWhole("DLM100.bin", error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(*read, bytes);
    // Read once more without the store, so that an error shared by its reading and writing cannot
    // hide itself.
    EXPECT_EQ(ReadBytes("DLM100.bin"), bytes);
  }
  // A helper file left behind by a rewrite would show up here as a second name.
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"DLM100.bin"});
}

TEST(DiskFileStore, WritesAFileGivenWithItsDirectory) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("sub");
  DiskFileStore store;
  std::string error;
  const std::string name = (scratch.path() / "sub" / "DLM100.bin").string();
  ASSERT_TRUE(store.ReplaceWhole(name, Filled(10, 4), error)) << error;
  EXPECT_EQ(ReadBytes("sub/DLM100.bin"), Filled(10, 4));
  // Names() lists the top level only, so this shows that nothing was written beside the folder.
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"sub"});
}

TEST(DiskFileStore, ReportsWhyAFileCannotBeReadOrWritten) {
  ScratchDirectory scratch;
  DiskFileStore store;
  std::string error;
  EXPECT_FALSE(store.ReadWhole("DLM100.bin", error).has_value());
  EXPECT_FALSE(error.empty());

  // Cleared before each call, or the text of the previous failure would satisfy the next check.
  error.clear();
  EXPECT_FALSE(store.ReplaceWhole("missing/DLM100.bin", Filled(10, 5), error));
  EXPECT_FALSE(error.empty());

  // A directory in the file's place can be neither read nor replaced, and stays.
  std::filesystem::create_directory("DLM100.bin");
  error.clear();
  EXPECT_FALSE(store.ReplaceWhole("DLM100.bin", Filled(10, 6), error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory("DLM100.bin"));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"DLM100.bin"});
}

TEST(DiskFileStore, SetsAsideUnderAFreeNumberedName) {
  ScratchDirectory scratch;
  DiskFileStore store;
  std::string error;
  const char* expected[] = {"DLM100.bin.damaged", "DLM100.bin.damaged.2", "DLM100.bin.damaged.3"};
  for (uint8_t round = 0; round < 3; ++round) {
    WriteBytes("DLM100.bin", Filled(30, round));
    EXPECT_EQ(store.SetAside("DLM100.bin", ".damaged", error), expected[round]) << error;
    EXPECT_FALSE(std::filesystem::exists("DLM100.bin"));
  }
  // Checked after all rounds, so a later file moved over an earlier one would be noticed.
  for (uint8_t round = 0; round < 3; ++round) {
    EXPECT_EQ(ReadBytes(expected[round]), Filled(30, round)) << expected[round];
  }

  // The last round moved the file away, so there is nothing left to set aside: the result is an
  // empty name with a reason, and the three earlier files stay.
  error.clear();
  EXPECT_EQ(store.SetAside("DLM100.bin", ".damaged", error), "");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(scratch.Names().size(), 3u);
}

}  // namespace
}  // namespace dlm
