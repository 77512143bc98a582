// The Win32 file store against the real file system's attributes and locks.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "desk/file_store.h"

namespace dlm {
namespace {

struct HandleCloser {
  // unique_ptr skips only null, and INVALID_HANDLE_VALUE is not null. The tests therefore compare
  // with INVALID_HANDLE_VALUE after each CreateFileW.
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Byte i is seed + 13 * i modulo 256: seed 1 gives 1, 14, 27 and so on, and wraps to 5 at i = 20.
// Two different seeds differ at every position, so old and new content cannot be confused.
std::vector<uint8_t> Filled(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 13);
  return bytes;
}

class WinFileStoreTest : public ::testing::Test {
 protected:
  // The random name keeps runs apart that share the temporary folder, and each test starts with an
  // empty directory, which the entry counts rely on.
  WinFileStoreTest() {
    std::random_device random;
    directory_ = std::filesystem::temp_directory_path() /
                 ("dlm-store-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directory(directory_);
  }
  ~WinFileStoreTest() override {
    // Attributes first: a read-only file would not be removed.
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // Leaves given as ASCII here, so that the narrow and wide names agree
  // whatever the code page.
  std::string Name(const std::string& leaf) const { return directory_.string() + "\\" + leaf; }
  // Widens char by char, which is right for ASCII only.
  std::wstring WideName(const std::string& leaf) const {
    return directory_.wstring() + L"\\" + std::wstring(leaf.begin(), leaf.end());
  }
  // The inner block closes the stream before the attributes are set. They come last because a
  // read-only file could not be opened for writing.
  void Place(const std::string& leaf, const std::vector<uint8_t>& bytes, DWORD attributes) {
    {
      std::ofstream out(directory_ / leaf, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_TRUE(SetFileAttributesW(WideName(leaf).c_str(), attributes));
  }
  std::vector<uint8_t> Content(const std::string& leaf) const {
    std::ifstream in(directory_ / leaf, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  DWORD Attributes(const std::string& leaf) const {
    return GetFileAttributesW(WideName(leaf).c_str());
  }
  // Counts whatever is in the directory, so a temporary file left behind by the store shows up as
  // one entry too many.
  size_t EntryCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(directory_),
                                             std::filesystem::directory_iterator()));
  }

  DiskFileStore store;
  // Shared by the calls of a test; it is cleared by hand where a later check must not see an older
  // text.
  std::string error;

  std::filesystem::path directory_;
};

TEST_F(WinFileStoreTest, WritesOverHiddenAndSystemFilesKeepingTheirMarks) {
  const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_NORMAL};
  for (DWORD attributes : cases) {
    SCOPED_TRACE(attributes);
    // Each case from a plain file, so that no mark is left from the case before.
    ASSERT_TRUE(SetFileAttributesW(WideName("DLM100.bin").c_str(), FILE_ATTRIBUTE_NORMAL) ||
                GetLastError() == ERROR_FILE_NOT_FOUND);
    Place("DLM100.bin", Filled(500, 1), attributes);
    // Compared through the mask, as the file system may set other attributes, such as the archive
    // bit, by itself.
    ASSERT_EQ(Attributes("DLM100.bin") & marks, attributes & marks);
    ASSERT_TRUE(store.ReplaceWhole(Name("DLM100.bin"), Filled(68, 2), error)) << error;
    // The new content is shorter, 68 bytes over 500, so a tail left from the old file would be
    // noticed.
    EXPECT_EQ(Content("DLM100.bin"), Filled(68, 2));
    EXPECT_EQ(Attributes("DLM100.bin") & marks, attributes & marks);
    EXPECT_EQ(EntryCount(), 1u);
  }
}

TEST_F(WinFileStoreTest, NamesAFolderInTheWay) {
  ASSERT_TRUE(CreateDirectoryW(WideName("DLM100.bin").c_str(), nullptr));
  EXPECT_FALSE(store.ReadWhole(Name("DLM100.bin"), error).has_value());
  // Drops the message from ReadWhole, so that the word looked for below has to come from
  // ReplaceWhole.
  error.clear();
  EXPECT_FALSE(store.ReplaceWhole(Name("DLM100.bin"), Filled(68, 2), error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_EQ(Attributes("DLM100.bin") & FILE_ATTRIBUTE_DIRECTORY,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WinFileStoreTest, LeavesAReadOnlyFileAndSaysWhy) {
  const DWORD cases[] = {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN};
  for (DWORD attributes : cases) {
    SCOPED_TRACE(attributes);
    Place("DLM100.bin", Filled(100, 3), attributes);
    // Otherwise the text from the first round could satisfy the second.
    error.clear();
    EXPECT_FALSE(store.ReplaceWhole(Name("DLM100.bin"), Filled(68, 4), error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(Content("DLM100.bin"), Filled(100, 3));
    const DWORD marks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // The attributes must come through a refused write unchanged, the read-only mark included.
    EXPECT_EQ(Attributes("DLM100.bin") & marks, attributes);
    EXPECT_EQ(EntryCount(), 1u);
  }
}

TEST_F(WinFileStoreTest, LeavesAFileThatAnotherProgramHoldsOpen) {
  Place("DLM100.bin", Filled(100, 5), FILE_ATTRIBUTE_NORMAL);
  // Sharing for reading only: while this handle is open, Windows refuses others write and delete
  // access, and with it replacing the file.
  UniqueHandle other(CreateFileW(WideName("DLM100.bin").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(other.get(), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(store.ReplaceWhole(Name("DLM100.bin"), Filled(68, 6), error));
  EXPECT_FALSE(error.empty());
  other.reset();
  EXPECT_EQ(Content("DLM100.bin"), Filled(100, 5));
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(WinFileStoreTest, ReadsWhileAnotherProgramWrites) {
  Place("DLM100.bin", Filled(100, 7), FILE_ATTRIBUTE_NORMAL);
  // The holder has write access, so a reader gets in only if its own open allows sharing for
  // writing. An open that shares for reading alone would fail here.
  UniqueHandle other(CreateFileW(WideName("DLM100.bin").c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(other.get(), INVALID_HANDLE_VALUE);
  const auto bytes = store.ReadWhole(Name("DLM100.bin"), error);
  ASSERT_TRUE(bytes.has_value()) << error;
  EXPECT_EQ(*bytes, Filled(100, 7));
}

TEST_F(WinFileStoreTest, SetsAsideHiddenAndReadOnlyFilesWithTheirContent) {
  Place("DLM100.bin", Filled(40, 8), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(store.SetAside(Name("DLM100.bin"), ".damaged", error), Name("DLM100.bin.damaged"))
      << error;
  // The name is free again because the first file was moved away. As ".damaged" is now taken, the
  // second one gets ".damaged.2" instead of overwriting it.
  Place("DLM100.bin", Filled(50, 9), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(store.SetAside(Name("DLM100.bin"), ".damaged", error), Name("DLM100.bin.damaged.2"))
      << error;
  EXPECT_EQ(Content("DLM100.bin.damaged"), Filled(40, 8));
  EXPECT_EQ(Content("DLM100.bin.damaged.2"), Filled(50, 9));
  // Just the two files set aside: nothing is left under the original name.
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(WinFileStoreTest, NamesAreInTheAnsiCodePage) {
  // The byte used below means another character, or none, in other code pages, so the test is
  // skipped there.
  if (GetACP() != 1252) GTEST_SKIP() << "needs the Western code page 1252, not " << GetACP();
  // The escape ends at the dot, which is no hex digit; a letter from a to f after it would be
  // taken as part of the number. The wide call below then checks the name the file really got.
  ASSERT_TRUE(store.ReplaceWhole(Name("caf\xE9.bin"), Filled(10, 10), error)) << error;
  // 0xE9 is U+00E9 in code page 1252.
  EXPECT_NE(GetFileAttributesW((directory_.wstring() + L"\\caf\u00e9.bin").c_str()),
            INVALID_FILE_ATTRIBUTES);
  // Reading back through the same narrow name shows that reading and writing convert it alike.
  const auto bytes = store.ReadWhole(Name("caf\xE9.bin"), error);
  ASSERT_TRUE(bytes.has_value()) << error;
  EXPECT_EQ(*bytes, Filled(10, 10));
}

}  // namespace
}  // namespace dlm
