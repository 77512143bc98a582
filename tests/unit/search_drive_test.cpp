// The drive search against the fake desktop's file trees.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "desk_fake.h"
#include "freecell/drive_search.h"
#include "search_view_fake.h"
#include "tests/support/search_trace.h"

namespace dlm::test {
namespace {

using Lines = std::vector<std::string>;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Notes each directory the search lists, and when.
class TracingDesk : public FakeDesk {
 public:
  std::string ListDirectory(const std::string& pattern, ListMask mask) override {
    const std::string directory = pattern.substr(0, pattern.find_last_of('\\') + 1);
    if (listed.empty() || listed.back() != directory) {
      listed.push_back(directory);
      trace.Entered(directory, Clock());
    }
    return FakeDesk::ListDirectory(pattern, mask);
  }
  Lines listed;
  SearchTrace trace;
};

class TracingView : public FakeSearchView {
 public:
  explicit TracingView(TracingDesk& desk) : FakeSearchView(desk), desk_(desk) {}
  void DisplayCurrentPath(const std::string& path) override {
    FakeSearchView::DisplayCurrentPath(path);
    desk_.trace.Displayed(path, desk_.Clock());
  }

 private:
  TracingDesk& desk_;
};

class DriveSearchTest : public ::testing::Test {
 protected:
  DriveSearchTest() {
    desk.onYield = [this] { desk.trace.Yielded(desk.Clock()); };
  }
  std::string Find(const std::string& name = "freecell.exe") {
    desk.trace.Started(desk.Clock());
    std::string found = search.FindFile(name);
    desk.trace.Finished(desk.Clock());
    return found;
  }

  TracingDesk desk;
  TracingView view{desk};
  DriveSearch search{desk, view, [this] { return desk.Clock(); }};
};

TEST_F(DriveSearchTest, AvailableDrivesAreTheReadyOnesInLetterOrder) {
  desk.AddDrive('Z');
  desk.AddDrive('A', false);
  desk.AddDrive('D');
  desk.AddDirectory("D:\\Work");
  desk.SelectDrive('D');
  desk.ChangeDirectory("D:\\Work");
  EXPECT_EQ(search.AvailableDrives(), "CDZ");
  EXPECT_EQ(desk.CurrentDirectory(), "D:\\Work");
}

struct Entry {
  std::string path;  // ends in "\" for a directory
  uint32_t attributes = 0;
};

struct FindCase {
  const char* name;
  std::vector<Entry> entries;  // in the order made: the enumeration order
  std::string found;
};

const uint32_t kHidden = FakeDesk::kHidden;
const uint32_t kSystem = FakeDesk::kSystem;
const uint32_t kLink = FakeDesk::kReparsePoint;

const FindCase kFindCases[] = {
    {"DriveRoot", {{"D:\\freecell.exe"}}, "D:\\"},
    {"DrivesInLetterOrder",
     {{"D:\\freecell.exe"}, {"C:\\Deep\\Er\\freecell.exe"}},
     "C:\\Deep\\Er\\"},
    {"OwnFilesBeforeSubdirectories",
     {{"C:\\A\\Sub\\freecell.exe"}, {"C:\\A\\freecell.exe"}},
     "C:\\A\\"},
    {"DepthFirst", {{"C:\\A\\Sub\\freecell.exe"}, {"C:\\B\\freecell.exe"}}, "C:\\A\\Sub\\"},
    {"SubdirectoriesInEnumerationOrder",
     {{"C:\\Zeta\\freecell.exe"}, {"C:\\Alpha\\freecell.exe"}},
     "C:\\Zeta\\"},
    {"NameInCapitals", {{"C:\\Games\\FREECELL.EXE"}}, "C:\\Games\\"},
    {"ReadOnlyFile", {{"C:\\Games\\freecell.exe", FakeDesk::kReadOnly}}, "C:\\Games\\"},
    {"HiddenFileNotFound", {{"C:\\Games\\freecell.exe", kHidden}}, ""},
    {"SystemFileNotFound", {{"C:\\Games\\freecell.exe", kSystem}}, ""},
    {"HiddenFileSkippedForALaterOne",
     {{"C:\\A\\freecell.exe", kHidden}, {"C:\\B\\freecell.exe"}},
     "C:\\B\\"},
    {"HiddenDirectorySearched",
     {{"C:\\Secret\\", kHidden}, {"C:\\Secret\\freecell.exe"}},
     "C:\\Secret\\"},
    {"SystemDirectorySearched",
     {{"C:\\Windows\\", kSystem | kHidden}, {"C:\\Windows\\freecell.exe"}},
     "C:\\Windows\\"},
    {"DirectoryWithTheFilesNameIsNoHitButIsSearched",
     {{"C:\\freecell.exe\\"}, {"C:\\freecell.exe\\freecell.exe"}},
     "C:\\freecell.exe\\"},
    {"LinkNotEntered", {{"C:\\Link\\", kLink}, {"C:\\Link\\freecell.exe"}}, ""},
    {"LinkSkippedForARealDirectory",
     {{"C:\\Link\\", kLink}, {"C:\\Link\\freecell.exe"}, {"C:\\Real\\freecell.exe"}},
     "C:\\Real\\"},
    {"NotFoundAnywhere", {{"C:\\Games\\freecel.exe"}, {"D:\\freecell.exe.bak"}}, ""},
};

TEST_F(DriveSearchTest, FindFileReturnsTheFirstDirectoryInSearchOrder) {
  for (const FindCase& c : kFindCases) {
    SCOPED_TRACE(c.name);
    TracingDesk fresh;
    FakeSearchView freshView{fresh};
    DriveSearch freshSearch{fresh, freshView, [&] { return fresh.Clock(); }};
    fresh.AddDrive('D');
    for (const Entry& e : c.entries) {
      if (e.path.ends_with('\\')) {
        fresh.AddDirectory(e.path, e.attributes);
      } else {
        fresh.AddFile(e.path, e.attributes ? e.attributes : FakeDesk::kArchive);
      }
    }
    EXPECT_EQ(freshSearch.FindFile("freecell.exe"), c.found);
  }
}

TEST_F(DriveSearchTest, FindFileTakesTheNameInAnyCase) {
  desk.AddFile("C:\\Games\\freecell.exe");
  EXPECT_EQ(Find("FreeCell.EXE"), "C:\\Games\\");
}

TEST_F(DriveSearchTest, VisitsEachDirectoryOnceInPreOrderSkippingDotEntries) {
  desk.AddDrive('D');
  desk.AddDrive('E', false);
  desk.AddDirectory("C:\\B\\B1");
  desk.AddFile("C:\\B\\readme.txt");
  desk.AddDirectory("C:\\A\\A2");
  desk.AddDirectory("C:\\A\\A1\\Deep");
  desk.AddDirectory("C:\\A\\.hidden", kHidden);
  desk.AddFile("C:\\notes.txt");
  desk.AddDirectory("D:\\X");
  EXPECT_EQ(Find(), "");
  EXPECT_EQ(desk.listed,
            (Lines{"C:\\", "C:\\B\\", "C:\\B\\B1\\", "C:\\A\\", "C:\\A\\A2\\", "C:\\A\\A1\\",
                   "C:\\A\\A1\\Deep\\", "C:\\A\\.hidden\\", "D:\\", "D:\\X\\"}));
}

TEST_F(DriveSearchTest, EntryWhoseAttributesCannotBeReadIsNotSearched) {
  desk.AddFile("C:\\Locked\\freecell.exe");
  desk.MakeUnreadable("C:\\Locked");
  EXPECT_EQ(Find(), "");
  EXPECT_EQ(desk.listed, (Lines{"C:\\"}));
}

TEST_F(DriveSearchTest, SearchLeavesTheCurrentDriveAsItWas) {
  desk.AddDrive('D');
  desk.AddDirectory("D:\\Work");
  desk.SelectDrive('D');
  desk.ChangeDirectory("D:\\Work");
  Find();
  EXPECT_EQ(desk.CurrentDirectory(), "D:\\Work");
}

// A directory chain whose path ends in "\" and is `length` characters long.
std::string ChainOfLength(std::size_t length) {
  std::string path = "C:\\";
  while (length - path.size() > 12) path += "abcdefghij\\";
  path += std::string(length - path.size() - 1, 'x') + "\\";
  return path;
}

TEST_F(DriveSearchTest, PathsTooLongForThePlatformAreSkipped) {
  const std::size_t limit = DriveSearch::kMaxPathLength;
  const std::size_t nameLength = std::string("freecell.exe").size();
  const struct {
    const char* name;
    std::size_t fileLength;  // of the file's full path
    bool found;
  } cases[] = {
      {"FitsExactly", limit, true}, {"OneTooLong", limit + 1, false}, {"FarTooLong", 400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TracingDesk fresh;
    FakeSearchView freshView{fresh};
    DriveSearch freshSearch{fresh, freshView, [&] { return fresh.Clock(); }};
    const std::string dir = ChainOfLength(c.fileLength - nameLength);
    fresh.AddFile(dir + "freecell.exe");
    // Entries with long names next to it, which must not be handed on either.
    fresh.AddFile(dir + std::string(200, 'n') + ".txt");
    fresh.AddDirectory(dir + std::string(200, 'd'));
    EXPECT_EQ(freshSearch.FindFile("freecell.exe"), c.found ? dir : "");
    EXPECT_EQ(fresh.overlongCalls, 0);
  }
}

// A chain of directories deeper than any usable path: the search ends.
TEST_F(DriveSearchTest, EndlesslyDeepTreeEndsAtTheLengthLimit) {
  std::string path = "C:";
  for (int i = 0; i < 300; ++i) path += "\\a";
  desk.AddDirectory(path);
  EXPECT_EQ(Find(), "");
  EXPECT_EQ(desk.overlongCalls, 0);
  // As deep as a usable path goes, two characters a level.
  const std::size_t deepest = desk.listed.back().size() + std::string("freecell.exe").size();
  EXPECT_LE(deepest, DriveSearch::kMaxPathLength);
  EXPECT_GT(deepest + 2, DriveSearch::kMaxPathLength);
}

// ---- Liveness: the window's events and the path label ----

void AddWideTree(FakeDesk& desk, int directories, int filesEach) {
  for (int d = 0; d < directories; ++d) {
    const std::string dir = "C:\\dir" + std::to_string(d) + "\\";
    desk.AddDirectory(dir);
    for (int f = 0; f < filesEach; ++f) desk.AddFile(dir + "file" + std::to_string(f) + ".dat");
  }
}

TEST_F(DriveSearchTest, FastSearchPausesAboutEveryTenMilliseconds) {
  AddWideTree(desk, 40, 250);
  desk.fileCallCost = microseconds(100);
  Find();
  const auto total = desk.now;
  // An entry costs a call to list it and one to read its attributes.
  const auto step = milliseconds(10) + 2 * desk.fileCallCost;
  EXPECT_LE(desk.trace.MaxYieldGap(), step);
  EXPECT_LE(desk.trace.MaxLabelStaleness(), step);
  // Far fewer rounds of the event loop than entries read.
  EXPECT_GE(desk.yields, total / step);
  EXPECT_LE(desk.yields, total / milliseconds(10) + 1);
  EXPECT_GE(desk.nextEntryCalls, 10000);
}

TEST_F(DriveSearchTest, SlowSearchPausesAfterEveryEntry) {
  AddWideTree(desk, 3, 4);
  desk.fileCallCost = milliseconds(25);
  Find();
  EXPECT_LE(desk.trace.MaxYieldGap(), 2 * desk.fileCallCost);
  EXPECT_LE(desk.trace.MaxLabelStaleness(), 2 * desk.fileCallCost);
  EXPECT_EQ(view.paths, (Lines{"C:\\", "C:\\dir0\\", "C:\\dir1\\", "C:\\dir2\\"}));
}

TEST_F(DriveSearchTest, SearchShowsItsFirstDirectoryAtOnceEvenWhenTimeStandsStill) {
  AddWideTree(desk, 3, 4);
  desk.AddDrive('D');
  Find();
  ASSERT_FALSE(view.paths.empty());
  EXPECT_EQ(view.paths.front(), "C:\\");
  EXPECT_GE(desk.yields, 1);
  // A second search starts afresh.
  view.paths.clear();
  Find();
  ASSERT_FALSE(view.paths.empty());
  EXPECT_EQ(view.paths.front(), "C:\\");
}

}  // namespace
}  // namespace dlm::test
