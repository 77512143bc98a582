// Listings, attributes, drives, directories and program starts, on a
// temporary tree with hidden, system and read-only entries.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "desk/desk_win.h"
#include "tests/support/key_target.h"

namespace dlm::test {
namespace {

using Names = std::set<std::string>;

// An attributes value of 0 tells SetUp to leave the entry as it was created.
struct Entry {
  const wchar_t* name;
  DWORD attributes;
  bool directory;
};

// The tests below spell these names out in their expected lists, so a new entry also has to be
// added there, and a new directory changes the count of 4 in the attributes test.
const Entry kTree[] = {
    {L"plain.txt", FILE_ATTRIBUTE_NORMAL, false},
    {L"archived.txt", FILE_ATTRIBUTE_ARCHIVE, false},
    {L"readonly.txt", FILE_ATTRIBUTE_READONLY, false},
    {L"hidden.txt", FILE_ATTRIBUTE_HIDDEN, false},
    {L"system.txt", FILE_ATTRIBUTE_SYSTEM, false},
    {L"hidsys.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, false},
    {L"rohidden.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, false},
    {L"sub", 0, true},
    {L"hiddendir", FILE_ATTRIBUTE_HIDDEN, true},
};

// Each test gets its own tree and its own desk_, so no open listing carries over from one test to
// the next. The current directory belongs to the whole process, which is why the fixture saves and
// restores it.
class DeskFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    GetCurrentDirectoryW(MAX_PATH, startDirectory_);
    root_ = MakeTempDirectory(L"desk-files");
    for (const Entry& entry : kTree) {
      const std::wstring path = root_ + entry.name;
      if (entry.directory) {
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
      } else {
        // CREATE_NEW fails if the file already exists, so leftovers from an earlier run show up as
        // a failure here.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
      }
      if (entry.attributes) {
        // A fatal failure in SetUp skips the test body, but TearDown still runs and removes what
        // was made so far.
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), entry.attributes));
      }
    }
    // This file sits one level down and is missing from the expected root listings, which shows
    // that a listing does not descend into subdirectories.
    HANDLE inner = CreateFileW((root_ + L"sub\\inner.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(inner, INVALID_HANDLE_VALUE);
    CloseHandle(inner);
    // The attributes must have stuck, or the listings below prove nothing.
    ASSERT_TRUE(GetFileAttributesW((root_ + L"hidsys.txt").c_str()) & FILE_ATTRIBUTE_SYSTEM);
  }

  void TearDown() override {
    // This must come before the removal: Windows does not remove a directory that is a process's
    // current one, and several tests move into the tree.
    SetCurrentDirectoryW(startDirectory_);
    RemoveTree(root_);
  }

  // The path ends in a backslash, so names are appended to it directly.
  std::string Root() const { return Narrow(root_); }

  // Drains a whole listing: ListDirectory gives the first name, NextEntry each further one, and an
  // empty string marks the end. The set drops the order, so the tests do not depend on it.
  Names ListAll(const std::string& pattern, ListMask mask) {
    Names names;
    for (std::string name = desk_.ListDirectory(pattern, mask); !name.empty();
         name = desk_.NextEntry()) {
      EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
    }
    return names;
  }

  WinDeskServices desk_;
  std::wstring root_;
  wchar_t startDirectory_[MAX_PATH] = {};
};

TEST_F(DeskFiles, FilesMaskListsOrdinaryFilesReadOnlyIncluded) {
  // One hidden or system bit is enough to leave a file out, whatever else is set: rohidden.txt is
  // missing although readonly.txt is listed.
  EXPECT_EQ(ListAll(Root(), ListMask::Files), (Names{"archived.txt", "plain.txt", "readonly.txt"}));
}

TEST_F(DeskFiles, AllMaskListsEverything) {
  EXPECT_EQ(ListAll(Root(), ListMask::All),
            (Names{".", "..", "archived.txt", "hidden.txt", "hiddendir", "hidsys.txt", "plain.txt",
                   "readonly.txt", "rohidden.txt", "sub", "system.txt"}));
}

struct FileCase {
  const char* name;
  ListMask mask;
  const char* expected;
};

// An empty expected name means no match. The last case shows that the name comes back as stored on
// disk, not as it was asked for.
const FileCase kFileCases[] = {
    {"plain.txt", ListMask::Files, "plain.txt"},
    {"readonly.txt", ListMask::Files, "readonly.txt"},
    {"hidden.txt", ListMask::Files, ""},
    {"hidden.txt", ListMask::All, "hidden.txt"},
    {"system.txt", ListMask::Files, ""},
    {"system.txt", ListMask::All, "system.txt"},
    {"rohidden.txt", ListMask::Files, ""},
    {"sub", ListMask::Files, ""},
    {"sub", ListMask::All, "sub"},
    {"missing.txt", ListMask::Files, ""},
    {"missing.txt", ListMask::All, ""},
    {"PLAIN.TXT", ListMask::Files, "plain.txt"},
};

const char* MaskName(ListMask mask) { return mask == ListMask::All ? "All" : "Files"; }

TEST_F(DeskFiles, OneFileByFullPath) {
  for (const FileCase& c : kFileCases) {
    // Without a trailing backslash the path names the entry itself, so "sub" under All gives "sub"
    // and not inner.txt.
    EXPECT_EQ(desk_.ListDirectory(Root() + c.name, c.mask), c.expected)
        << c.name << " mask " << MaskName(c.mask);
    EXPECT_EQ(desk_.NextEntry(), "") << c.name << " mask " << MaskName(c.mask);
  }
}

TEST_F(DeskFiles, OneFileByBareNameInTheCurrentDirectory) {
  desk_.ChangeDirectory(Root());
  for (const FileCase& c : kFileCases) {
    EXPECT_EQ(desk_.ListDirectory(c.name, c.mask), c.expected)
        << c.name << " mask " << MaskName(c.mask);
  }
}

TEST_F(DeskFiles, AMissingDirectoryListsNothing) {
  EXPECT_EQ(desk_.ListDirectory(Root() + "nosuch\\", ListMask::All), "");
  EXPECT_EQ(desk_.NextEntry(), "");
}

TEST_F(DeskFiles, ANewListingEndsTheOneBefore) {
  WinDeskServices fresh;
  EXPECT_EQ(fresh.NextEntry(), "");  // nothing listed yet

  // Takes one of the root's eleven names and leaves the other ten unread, so the listing is still
  // open when the next one starts.
  ASSERT_FALSE(desk_.ListDirectory(Root(), ListMask::All).empty());
  EXPECT_EQ(desk_.ListDirectory(Root() + "sub\\", ListMask::Files), "inner.txt");
  // A surviving root listing would hand out one of its names here. Asking repeatedly also checks
  // that the end stays the end.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(desk_.NextEntry(), "");
}

// The file system's attributes of a path, as ReadAttributes should tell them.
FileAttributes AttributesOnDisk(const std::string& path) {
  const DWORD bits = GetFileAttributesW(Widen(path).c_str());
  // ASSERT_NE cannot be used in a function that returns a value. After a failed read all bits are
  // set, so all four flags would come out true.
  EXPECT_NE(bits, INVALID_FILE_ATTRIBUTES) << path;
  FileAttributes attributes;
  attributes.directory = (bits & FILE_ATTRIBUTE_DIRECTORY) != 0;
  attributes.hidden = (bits & FILE_ATTRIBUTE_HIDDEN) != 0;
  attributes.system = (bits & FILE_ATTRIBUTE_SYSTEM) != 0;
  attributes.link = (bits & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  return attributes;
}

TEST_F(DeskFiles, AttributesOfListedEntriesAreTheFileSystems) {
  int directories = 0;
  for (std::string name = desk_.ListDirectory(Root(), ListMask::All); !name.empty();
       name = desk_.NextEntry()) {
    const std::string path = Root() + name;
    // The read happens while the listing is still open, so it must not disturb the NextEntry calls
    // that follow.
    const std::optional<FileAttributes> attributes = desk_.ReadAttributes(path);
    ASSERT_TRUE(attributes.has_value()) << path;
    EXPECT_EQ(*attributes, AttributesOnDisk(path)) << path;
    if (attributes->directory) ++directories;
  }
  EXPECT_EQ(directories, 4);  // ".", "..", "sub", "hiddendir"

  // Another path than the one listed last is read from the file system.
  EXPECT_EQ(desk_.ListDirectory(Root() + "plain.txt", ListMask::Files), "plain.txt");
  const std::optional<FileAttributes> hidden = desk_.ReadAttributes(Root() + "hiddendir");
  ASSERT_TRUE(hidden.has_value());
  EXPECT_TRUE(hidden->hidden);
  EXPECT_TRUE(hidden->directory);
  EXPECT_FALSE(desk_.ReadAttributes(Root() + "missing.txt").has_value());
}

// Expects a current directory that begins with a drive letter, and returns it in upper case for
// comparison.
char CurrentDriveLetter() {
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  return static_cast<char>(towupper(current[0]));
}

TEST_F(DeskFiles, SelectDriveFailsForLettersWithoutADrive) {
  desk_.ChangeDirectory(Root());
  const std::string before = desk_.CurrentDirectory();
  const DWORD drives = GetLogicalDrives();
  int tried = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // Bit 0 stands for A, so C is tested with 1 << 2, which is 4. Letters with a drive are passed
    // over.
    if (drives & (1u << (letter - 'A'))) continue;
    EXPECT_FALSE(desk_.SelectDrive(letter)) << letter;
    ++tried;
  }
  // With all 26 letters in use the loop would have checked nothing.
  ASSERT_GT(tried, 0);
  for (char notALetter : {'1', '\\', ':', '\0'}) EXPECT_FALSE(desk_.SelectDrive(notALetter));
  // A refused drive must leave the current directory untouched.
  EXPECT_EQ(desk_.CurrentDirectory(), before);
}

TEST_F(DeskFiles, SelectDriveReturnsToTheDrivesOwnDirectory) {
  desk_.ChangeDirectory(Root());
  const std::string here = desk_.CurrentDirectory();
  const char home = CurrentDriveLetter();
  ASSERT_EQ(here.front(), home);
  EXPECT_TRUE(desk_.SelectDrive(static_cast<char>(tolower(home))));
  EXPECT_EQ(desk_.CurrentDirectory(), here);

  char other = 0;
  for (char letter = 'C'; letter <= 'Z' && !other; ++letter) {
    // Only a fixed drive will do, since a removable one may have no medium in it.
    if (letter != home && (GetLogicalDrives() & (1u << (letter - 'A'))) &&
        GetDriveTypeA((std::string(1, letter) + ":\\").c_str()) == DRIVE_FIXED) {
      other = letter;
    }
  }
  // The skip ends the test here, but the checks above have already counted.
  if (!other) GTEST_SKIP() << "no second fixed drive";
  ASSERT_TRUE(desk_.SelectDrive(other));
  EXPECT_EQ(desk_.CurrentDirectory().front(), other);
  ASSERT_TRUE(desk_.SelectDrive(home));
  // Coming back has to restore the full directory, not just the root of the drive.
  EXPECT_EQ(desk_.CurrentDirectory(), here);
}

TEST_F(DeskFiles, ChangeDirectoryAndCurrentDirectory) {
  desk_.ChangeDirectory(Root() + "sub");
  const std::string current = desk_.CurrentDirectory();
  EXPECT_EQ(current, Root() + "sub");
  EXPECT_EQ(current[1], ':');
  EXPECT_EQ(desk_.ListDirectory("inner.txt", ListMask::Files), "inner.txt");
}

TEST_F(DeskFiles, StartProgramRefusesWhatIsNotAProgram) {
  HANDLE text = CreateFileW((root_ + L"notaprogram.exe").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(text, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // The 17 bytes are the text without its terminating null: 9 + 2 + 4 + 2.
  WriteFile(text, "@echo off\r\nexit\r\n", 17, &written, nullptr);
  // The file was opened without sharing, so a handle still open could make the start fail for that
  // reason instead of for the content.
  CloseHandle(text);
  HANDLE empty = CreateFileW((root_ + L"empty.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(empty, INVALID_HANDLE_VALUE);
  CloseHandle(empty);

  // The empty name leaves Root() itself, so the list covers a missing file, two files without
  // program content and two directories.
  for (const char* name : {"missing.exe", "notaprogram.exe", "empty.exe", "sub", ""}) {
    EXPECT_FALSE(desk_.StartProgram(Root() + name)) << name;
  }
}

TEST_F(DeskFiles, StartProgramOpensANormalWindow) {
  const std::wstring program = KeyTargetProgram();
  ASSERT_TRUE(desk_.StartProgram(Narrow(program)));
  HWND window = nullptr;
  // A successful start does not mean the window is up yet, so it is polled for. The lambda leaves
  // the handle it found in window for the checks below.
  ASSERT_TRUE(WaitFor(
      [&] {
        window = FindWindowW(L"DeskKeyTarget", L"Desk Target");
        return window != nullptr && IsWindowVisible(window);
      },
      kWait));
  EXPECT_FALSE(IsIconic(window));
  EXPECT_FALSE(IsZoomed(window));
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, kWait));
  PostMessageW(window, WM_CLOSE, 0, 0);
  // PostMessageW returns before the window has closed. Left open, it would still be found by a
  // later search for the same title.
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }, kWait));
}

}  // namespace
}  // namespace dlm::test
