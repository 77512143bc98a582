// The data file: its byte layout, damaged files, hidden files, legacy
// passwords and failing saves, on the real disk in a scratch directory.
#include "data/data_file.h"
#include "data/data_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string_view>

#include "data/password_digest.h"
#include "desk/file_store.h"
#include "desk_fake.h"
#include "scratch_directory.h"

namespace dlm {
namespace {

using test::FakeDesk;
using testing::ReadBytes;
using testing::ScratchDirectory;
using testing::WriteBytes;

// A file laid out field by field, independently of the code under test; each
// call returns the offset of the field it wrote.
struct FileBuilder {
  std::vector<uint8_t> bytes;
  // Negative values go through uint32_t and keep their two's complement low bytes: -200 becomes
  // 0xFF38 and is stored as 38 FF.
  size_t I16(int value) { return Put(static_cast<uint32_t>(value), 2); }
  size_t I32(int64_t value) { return Put(static_cast<uint32_t>(value), 4); }
  // A text is a 16-bit length followed by its bytes, with no terminator. The offset returned is
  // that of the length, so the first character is two bytes further on.
  size_t Text(const std::string& text) {
    const size_t at = I16(static_cast<int>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return at;
  }
  // Writes the least significant byte first: 3000 is 0x0BB8 and becomes B8 0B.
  size_t Put(uint32_t value, int size) {
    const size_t at = bytes.size();
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return at;
  }
};

// Overwrites a field in place, so the file keeps its size and the offsets of all other fields stay
// valid. The caller must give the width the field was written with.
void Patch(std::vector<uint8_t>& bytes, size_t at, int64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The first-start file as documented, byte for byte.
std::vector<uint8_t> FirstStartFile() {
  // One player, player 1 current, then the path's length: 0x17 is 23, the number of characters in
  // the path below. The literal must change together with the path.
  std::vector<uint8_t> bytes = {0x01, 0x00, 0x01, 0x00, 0x17, 0x00};
  const std::string path = "c:\\windows\\freecell.exe";
  bytes.insert(bytes.end(), path.begin(), path.end());
  // The reserved 32-bit number and the zero length of the reserved text. The next two bytes are
  // the only player's skip count, 0.
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  bytes.insert(bytes.end(), {0x00, 0x00});
  const std::string name = "Anonymous";
  bytes.insert(bytes.end(), {0x09, 0x00});
  bytes.insert(bytes.end(), name.begin(), name.end());
  // In order: an empty password, game 1, the values 3000 and 0, one dimension, one element, lower
  // bound 1 and the single entry 0. These 20 bytes bring the file to 68.
  bytes.insert(bytes.end(), {0x00, 0x00, 0x01, 0x00, 0xB8, 0x0B, 0x00, 0x00, 0x01, 0x00,
                             0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
  return bytes;
}

// A digest of "pa ss" with a fixed salt and a single iteration, so it is quick to make and the
// same wherever it is used. The file and the data that is compared with it both rely on that.
const std::string& CheapDigest() {
  static const std::string digest =
      MakePasswordDigest("pa ss", std::vector<uint8_t>(kPasswordSaltBytes, 7), 1);
  return digest;
}

// Two players, the second current, with offsets of the fields that the
// damaged-file cases change.
struct TwoPlayerFile {
  // `bytes` is the finished file and the offsets point into it. An offset stays right as long as a
  // case cuts or patches the bytes without inserting any before it.
  std::vector<uint8_t> bytes;
  size_t playerCount, currentPlayer, freeCellPath, skipCount1, skipCount2;
  size_t dimensions1, elements1, elements2, lowerBound2, name2;

  // The order of these calls is the file format: the header, then the skip counts of all players
  // together, then one record after another. The first player has no skips and still stores one
  // element, so its skip count is 0 while its element count is 1.
  TwoPlayerFile() {
    FileBuilder file;
    playerCount = file.I16(2);
    currentPlayer = file.I16(2);
    freeCellPath = file.Text("d:\\games\\freecell.exe");
    file.I32(-7);
    file.Text("kept");
    skipCount1 = file.I16(0);
    skipCount2 = file.I16(3);
    file.Text("Anonymous");
    file.Text("");
    file.I16(17);
    file.I16(3000);
    file.I16(0);
    dimensions1 = file.I16(1);
    elements1 = file.I32(1);
    file.I32(1);
    file.I16(555);  // left behind by a deleted skip
    name2 = file.Text("Zo\xEB");
    file.Text(CheapDigest());
    file.I16(32000);
    file.I16(-200);
    file.I16(4500);
    file.I16(1);
    elements2 = file.I32(3);
    lowerBound2 = file.I32(1);
    file.I16(12);
    file.I16(31999);
    file.I16(7);
    bytes = file.bytes;
  }
};

// The same content as TwoPlayerFile, written as data. The two must be changed together, since the
// tests compare them in both directions. The 555 sits behind a skip count of 0 and is expected to
// survive decoding.
AppData TwoPlayerData() {
  AppData data;
  data.Header = {2, 2, "d:\\games\\freecell.exe", -7, "kept"};
  data.SkipCounts = {0, 3};
  data.Players = {{"Anonymous", "", 17, 3000, 0, {555}},
                  {"Zo\xEB", CheapDigest(), 32000, -200, 4500, {12, 31999, 7}}};
  data.PlayerCount = 2;
  data.CurrentPlayer = 2;
  return data;
}

// `damage` changes a copy of the bytes and takes the field offsets from the undamaged file given
// beside it.
struct DamagedCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&, const TwoPlayerFile&)> damage;
};

// Both the decoder test and the loading test run through this table, so a new case must be one
// that DecodeData refuses and LoadData sets aside.
const std::vector<DamagedCase>& DamagedCases() {
  using Bytes = std::vector<uint8_t>;
  using File = TwoPlayerFile;
  // The cuts fall inside a field, not between two. The path's offset plus 5 leaves its two length
  // bytes and 3 of its 21 characters, and the name's offset plus 3 leaves the length and one
  // character of three.
  static const std::vector<DamagedCase> cases = {
      {"empty", [](Bytes& b, const File&) { b.clear(); }},
      {"one byte", [](Bytes& b, const File&) { b.resize(1); }},
      {"ends in the FreeCell path", [](Bytes& b, const File& f) { b.resize(f.freeCellPath + 5); }},
      {"ends in the skip counts", [](Bytes& b, const File& f) { b.resize(f.skipCount2 + 1); }},
      {"ends in a name", [](Bytes& b, const File& f) { b.resize(f.name2 + 3); }},
      {"ends in the skips", [](Bytes& b, const File&) { b.resize(b.size() - 1); }},
      {"no players", [](Bytes& b, const File& f) { Patch(b, f.playerCount, 0, 2); }},
      {"negative player count", [](Bytes& b, const File& f) { Patch(b, f.playerCount, -1, 2); }},
      {"one player more than stored",
       [](Bytes& b, const File& f) { Patch(b, f.playerCount, 3, 2); }},
      {"absurd player count", [](Bytes& b, const File& f) { Patch(b, f.playerCount, 32767, 2); }},
      {"current player 0", [](Bytes& b, const File& f) { Patch(b, f.currentPlayer, 0, 2); }},
      {"current player beyond the players",
       [](Bytes& b, const File& f) { Patch(b, f.currentPlayer, 3, 2); }},
      {"negative current player",
       [](Bytes& b, const File& f) { Patch(b, f.currentPlayer, -2, 2); }},
      // With one element, as max(count, 1) would ask; the rest is trailing bytes.
      {"negative skip count",
       [](Bytes& b, const File& f) {
         // Both fields are patched so that the negative count is what is wrong. With the element
         // count left at 3, the disagreement of the two could be the reason for the refusal.
         Patch(b, f.skipCount2, -3, 2);
         Patch(b, f.elements2, 1, 4);
       }},
      {"more elements than skips", [](Bytes& b, const File& f) { Patch(b, f.elements2, 4, 4); }},
      {"fewer elements than skips", [](Bytes& b, const File& f) { Patch(b, f.elements2, 2, 4); }},
      {"no element for no skips", [](Bytes& b, const File& f) { Patch(b, f.elements1, 0, 4); }},
      {"negative element count", [](Bytes& b, const File& f) { Patch(b, f.elements2, -1, 4); }},
      {"absurd element count",
       [](Bytes& b, const File& f) { Patch(b, f.elements2, 0x7FFFFFFF, 4); }},
      {"skips beyond the end",
       [](Bytes& b, const File& f) {
         // The skip count and the element count agree at 4, so only the missing bytes give the
         // damage away: three entries are stored and the fourth would lie past the end.
         Patch(b, f.skipCount2, 4, 2);
         Patch(b, f.elements2, 4, 4);
       }},
      {"two dimensions", [](Bytes& b, const File& f) { Patch(b, f.dimensions1, 2, 2); }},
      {"no dimension", [](Bytes& b, const File& f) { Patch(b, f.dimensions1, 0, 2); }},
      {"lower bound 0", [](Bytes& b, const File& f) { Patch(b, f.lowerBound2, 0, 4); }},
      {"absurd text length", [](Bytes& b, const File& f) { Patch(b, f.freeCellPath, 0xFFFF, 2); }},
  };
  return cases;
}

// Starts from a new undamaged file on each call, so one case never carries over into the next.
std::vector<uint8_t> DamagedFile(const DamagedCase& damagedCase) {
  const TwoPlayerFile file;
  std::vector<uint8_t> bytes = file.bytes;
  damagedCase.damage(bytes, file);
  return bytes;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Only the skip count, the player and its name are set here. The other values in the expected
// bytes, such as the path, game 1 and 3000, must come from the defaults of AppData and
// PlayerRecord.
TEST(DataLayout, EncodesTheFirstStartFileByteForByte) {
  AppData data;
  data.SkipCounts = {0};
  PlayerRecord anonymous;
  anonymous.Name = kAnonymous;
  data.Players = {anonymous};
  EXPECT_EQ(EncodeData(data), FirstStartFile());
  // Guards the expected bytes themselves against a slip in the literals.
  EXPECT_EQ(FirstStartFile().size(), 68u);
}

// An encoder and a decoder that swapped the same two fields would still pass a round trip.
// Decoding bytes laid out by FileBuilder finds such an error, and encoding the result again checks
// the other direction.
TEST(DataLayout, DecodesEveryFieldFromItsPlace) {
  AppData data;
  std::string reason;
  ASSERT_TRUE(DecodeData(TwoPlayerFile().bytes, data, reason)) << reason;
  EXPECT_EQ(data, TwoPlayerData());
  EXPECT_EQ(EncodeData(data), TwoPlayerFile().bytes);
}

TEST(DataLayout, RoundTripsPlayersSkipsPasswordsAndReservedFields) {
  AppData data;
  // The reserved text is built with its length of 5, since a plain literal would end at the
  // embedded NUL. It shows that texts are carried by length and that line ends are left as they
  // are.
  data.Header = {4, 3, "e:\\\xC0 jeux\\freecell.exe", INT32_MIN, std::string("a\0b\r\n", 5)};
  data.SkipCounts = {0, 1, 32767, 0};
  // 32767 is the largest skip count a signed 16-bit field can hold. The values run from 32000 down
  // to -766, so the codec must not hold them to the range of deals; that happens in LoadData.
  std::vector<int16_t> many(32767);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<int16_t>(32000 - i);
  data.Players = {{"Anonymous", "", 1, 3000, 0, {0}},
                  {"Bo", CheapDigest(), -1, INT16_MIN, INT16_MAX, {32000}},
                  {std::string(300, 'n'), CheapDigest(), 16000, 0, -15, many},
                  {"", "", 0, 1, 2, {-9}}};
  data.PlayerCount = 4;
  data.CurrentPlayer = 3;
  std::string reason;
  // Checked first, so that a mistake in this test's own data is not taken for a codec error.
  ASSERT_TRUE(IsStorable(data, reason)) << reason;

  AppData decoded;
  ASSERT_TRUE(DecodeData(EncodeData(data), decoded, reason)) << reason;
  EXPECT_EQ(decoded, data);
}

TEST(DataLayout, IgnoresBytesAfterTheLastPlayer) {
  std::vector<uint8_t> bytes = TwoPlayerFile().bytes;
  // The last tail is a complete data file of its own, which must not be read as more players or in
  // place of the first one.
  for (const std::vector<uint8_t>& tail :
       {std::vector<uint8_t>{0}, std::vector<uint8_t>(1000, 0xFF), FirstStartFile()}) {
    std::vector<uint8_t> longer = bytes;
    longer.insert(longer.end(), tail.begin(), tail.end());
    AppData data;
    std::string reason;
    ASSERT_TRUE(DecodeData(longer, data, reason)) << reason;
    EXPECT_EQ(data, TwoPlayerData());
  }
}

TEST(DataLayout, RejectsDamagedBytesAndLeavesTheDataAlone) {
  AppData before = TwoPlayerData();
  // This name is not in the damaged files. A decoder that filled `data` as it went and failed
  // later would replace it, so the result may be handed over only after the whole file has been
  // accepted.
  before.Players[0].Name = "untouched";
  for (const DamagedCase& damagedCase : DamagedCases()) {
    SCOPED_TRACE(damagedCase.name);
    AppData data = before;
    std::string reason;
    EXPECT_FALSE(DecodeData(DamagedFile(damagedCase), data, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(data, before);
  }
}

// Cuts the file at each length from 0 to one byte short of the whole. No field at the end is
// optional, so each of these prefixes must be refused.
TEST(DataLayout, RejectsEveryTruncation) {
  const std::vector<uint8_t> bytes = TwoPlayerFile().bytes;
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    AppData data;
    std::string reason;
    EXPECT_FALSE(DecodeData(std::span(bytes).first(length), data, reason));
  }
}

TEST(DataLayout, StorableOnlyWhenTheCountsAgree) {
  struct Case {
    const char* name;
    std::function<void(AppData&)> change;
  };
  // Each change breaks one agreement in data that is otherwise storable. A count of 4 faces three
  // entries, a player without skips still needs one entry, and a name of 65536 bytes is one more
  // than a 16-bit length can express.
  const Case cases[] = {
      {"no players", [](AppData& d) { d.Header.PlayerCount = 0; }},
      {"count above the players", [](AppData& d) { d.Header.PlayerCount = 3; }},
      {"missing skip count", [](AppData& d) { d.SkipCounts.pop_back(); }},
      {"current player beyond", [](AppData& d) { d.Header.CurrentPlayer = 3; }},
      {"negative skip count", [](AppData& d) { d.SkipCounts[0] = -1; }},
      {"skips short of the count", [](AppData& d) { d.SkipCounts[1] = 4; }},
      {"no entry for no skips", [](AppData& d) { d.Players[0].Skips.clear(); }},
      {"name too long", [](AppData& d) { d.Players[1].Name.assign(65536, 'x'); }},
  };
  std::string reason;
  // Shows that the unchanged data passes, so that a refusal below is due to the change alone.
  ASSERT_TRUE(IsStorable(TwoPlayerData(), reason)) << reason;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppData data = TwoPlayerData();
    c.change(data);
    reason.clear();
    EXPECT_FALSE(IsStorable(data, reason));
    EXPECT_FALSE(reason.empty());
  }
}

// A disk store whose operations can be made to fail, as a full disk or a
// locked file would.
class FlakyStore : public FileStore {
 public:
  // A text set here makes the operation of that name fail with it as the error, without touching
  // the disk. While it is empty the call goes through to the real store, so a test can let the
  // failure end midway.
  std::string readError, replaceError, setAsideError;
  // Counts attempts, failed ones included. A test that expects 0 therefore shows that no write was
  // even tried.
  int replaceCalls = 0;

  std::optional<std::vector<uint8_t>> ReadWhole(const std::string& name,
                                                std::string& error) override {
    if (!readError.empty()) {
      error = readError;
      return std::nullopt;
    }
    return disk_.ReadWhole(name, error);
  }
  bool ReplaceWhole(const std::string& name, std::span<const uint8_t> bytes,
                    std::string& error) override {
    ++replaceCalls;
    if (!replaceError.empty()) {
      error = replaceError;
      return false;
    }
    return disk_.ReplaceWhole(name, bytes, error);
  }
  std::string SetAside(const std::string& name, const std::string& suffix,
                       std::string& error) override {
    if (!setAsideError.empty()) {
      error = setAsideError;
      // An empty name is how a store reports that nothing was set aside.
      return {};
    }
    return disk_.SetAside(name, suffix, error);
  }

 private:
  DiskFileStore disk_;
};

// Joins a real scratch directory, where the bytes lie, to a fake desktop that answers questions
// about entries and shows the messages. Neither knows of the other, so a test that adds or removes
// the data file by hand has to do it in both places.
class DataFileTest : public ::testing::Test {
 protected:
  DataFileTest() {
    // C:\Games exists on the fake desktop only. The messages name the file by this path, while the
    // bare file name leads the store to the scratch directory.
    desk.AddDirectory(kGames);
    desk.ChangeDirectory(kGames);
  }
  static constexpr char kGames[] = "C:\\Games";
  static std::string ListedPath() { return std::string(kGames) + "\\" + kDataFileName; }
  // The desktop lists an entry of the data file's name with these attributes.
  void ListEntry(uint32_t attributes) {
    if (attributes & FakeDesk::kDirectory) {
      desk.AddDirectory(ListedPath(), attributes);
    } else {
      desk.AddFile(ListedPath(), attributes);
    }
  }
  // Puts a data file on disk that the desktop lists with these attributes.
  void PlaceFile(const std::vector<uint8_t>& bytes, uint32_t attributes = 0) {
    WriteBytes(kDataFileName, bytes);
    ListEntry(attributes);
  }
  // Reads past FlakyStore, so the bytes can be checked even while `readError` is set. The name is
  // relative and follows whichever scratch directory is the working directory at the time.
  std::vector<uint8_t> FileOnDisk(const std::string& name = kDataFileName) {
    return ReadBytes(name);
  }
  void ExpectFirstRunData() {
    EXPECT_EQ(data.PlayerCount, 1);
    EXPECT_EQ(data.CurrentPlayer, 1);
    EXPECT_EQ(data.SkipCount, 0);
    // ASSERT ends only this helper, not the calling test. It is here to keep the index below
    // within bounds.
    ASSERT_EQ(data.Players.size(), 1u);
    EXPECT_EQ(data.Players[0].Name, kAnonymous);
  }
  // Expects exactly one box since the messages were last cleared, so a test that checks several
  // steps must clear them in between. Each part has to occur somewhere in the text, in any order.
  void ExpectOneWarning(const std::vector<std::string>& parts) {
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].style, MessageStyle::Exclamation);
    EXPECT_EQ(desk.messages[0].title, "Dealminder");
    for (const std::string& part : parts) {
      EXPECT_TRUE(Contains(desk.messages[0].text, part)) << desk.messages[0].text;
    }
  }

  // The order of these members matters. The scratch directory comes first, so it is in place
  // before anything can touch the disk and goes last. `dataFile` is built last because it works on
  // the data, store and desktop above it.
  ScratchDirectory scratch;
  FakeDesk desk;
  FlakyStore files;
  AppData data;
  bool ended = false;
  // The callback stands for the end of the program: it sets `ended` when the user gives up on a
  // file that cannot be opened.
  DataFile dataFile{data, files, desk, [this] { ended = true; }};
};

TEST_F(DataFileTest, FirstStartWritesTheDocumentedFile) {
  ASSERT_FALSE(dataFile.Exists());
  dataFile.CreateDefaultData();
  EXPECT_EQ(FileOnDisk(), FirstStartFile());
  ExpectFirstRunData();
  EXPECT_EQ(data.Players[0].CurrentGame, 1);
  EXPECT_TRUE(desk.messages.empty());
  // Nothing but the data file is left behind.
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{kDataFileName});
}

// Entries are listed on the desktop but no file is put on disk, so the answer has to come from the
// listing. Even a folder counts as existing, which lets LoadData report it instead of a first run
// writing over its name.
TEST_F(DataFileTest, ExistsForAnyEntryOfItsName) {
  EXPECT_FALSE(dataFile.Exists());
  const uint32_t cases[] = {0,
                            FakeDesk::kReadOnly,
                            FakeDesk::kHidden,
                            FakeDesk::kSystem,
                            FakeDesk::kHidden | FakeDesk::kSystem | FakeDesk::kReadOnly,
                            FakeDesk::kDirectory};
  for (uint32_t attributes : cases) {
    SCOPED_TRACE(attributes);
    ListEntry(attributes);
    EXPECT_TRUE(dataFile.Exists());
  }
}

TEST_F(DataFileTest, HiddenOrSystemFileLoadsLikeAnyOther) {
  for (uint32_t attributes :
       {FakeDesk::kHidden, FakeDesk::kSystem, FakeDesk::kHidden | FakeDesk::kSystem}) {
    SCOPED_TRACE(attributes);
    PlaceFile(TwoPlayerFile().bytes, attributes);
    // Clears what the previous round loaded, or a load that did nothing would pass from the second
    // round on.
    data = AppData{};
    ASSERT_TRUE(dataFile.Exists());
    EXPECT_TRUE(dataFile.LoadData());
    EXPECT_EQ(data, TwoPlayerData());
    EXPECT_EQ(FileOnDisk(), TwoPlayerFile().bytes);
    EXPECT_TRUE(desk.messages.empty());
  }
}

TEST_F(DataFileTest, SavesAndLoadsAgain) {
  data = TwoPlayerData();
  ASSERT_TRUE(dataFile.SaveData());
  data = AppData{};
  dataFile.LoadData();
  EXPECT_EQ(data, TwoPlayerData());
  EXPECT_TRUE(desk.messages.empty());
}

// The whole file is compared because loading it again would prove nothing: the decoder ignores
// bytes after the last player, so an old tail would go unnoticed.
TEST_F(DataFileTest, ShorterSaveLeavesNoOldBytesBehind) {
  PlaceFile(TwoPlayerFile().bytes);
  dataFile.CreateDefaultData();
  EXPECT_EQ(FileOnDisk(), FirstStartFile());
}

TEST_F(DataFileTest, LoadsFromAFileWithTrailingBytesWithoutRewritingIt) {
  std::vector<uint8_t> bytes = TwoPlayerFile().bytes;
  bytes.insert(bytes.end(), 100, 0xAB);
  PlaceFile(bytes);
  dataFile.LoadData();
  EXPECT_EQ(data, TwoPlayerData());
  EXPECT_EQ(FileOnDisk(), bytes);
  EXPECT_EQ(files.replaceCalls, 0);
}

TEST_F(DataFileTest, DamagedFileIsKeptAsideAndTheProgramStartsFresh) {
  for (const DamagedCase& damagedCase : DamagedCases()) {
    SCOPED_TRACE(damagedCase.name);
    // Becomes the working directory for this round and gives way to the outer one at its end. In a
    // shared directory the second case would find its name taken and get .damaged.2.
    ScratchDirectory caseDirectory;
    desk.messages.clear();
    const std::vector<uint8_t> damaged = DamagedFile(damagedCase);
    PlaceFile(damaged);
    // Data from an earlier load must not survive, so the round starts with two players and has to
    // end with the single default one.
    data = TwoPlayerData();

    dataFile.LoadData();

    ExpectOneWarning({"C:\\Games\\DLM100.bin", "DLM100.bin.damaged"});
    ExpectFirstRunData();
    EXPECT_EQ(FileOnDisk("DLM100.bin.damaged"), damaged);
    EXPECT_EQ(FileOnDisk(), FirstStartFile());
  }
}

TEST_F(DataFileTest, DamagedFilesAreNumberedWhenTheNameIsTaken) {
  // Repeated bytes make lengths that the file cannot meet. In the first one 01 01 reads as 257, so
  // the path would need 257 bytes where only 4 are left.
  const std::vector<uint8_t> first(10, 1), second(20, 2), third(30, 3);
  for (const auto* bytes : {&first, &second, &third}) {
    // Each load leaves a new default file under the usual name, which this replaces with the next
    // damaged one.
    PlaceFile(*bytes);
    dataFile.LoadData();
  }
  EXPECT_EQ(FileOnDisk("DLM100.bin.damaged"), first);
  EXPECT_EQ(FileOnDisk("DLM100.bin.damaged.2"), second);
  EXPECT_EQ(FileOnDisk("DLM100.bin.damaged.3"), third);
  ASSERT_EQ(desk.messages.size(), 3u);
  EXPECT_TRUE(Contains(desk.messages[2].text, "DLM100.bin.damaged.3"));
}

// A file that cannot be opened may be perfectly good, so it must not be handled like a damaged
// one: no rename, no default data, no write. Cancel makes LoadData return false and runs the end
// callback.
TEST_F(DataFileTest, FileThatCannotBeOpenedIsLeftAloneOnCancel) {
  for (const char* reason : {"The process cannot access the file because it is being used by "
                             "another process",
                             "Access is denied"}) {
    SCOPED_TRACE(reason);
    ScratchDirectory caseDirectory;
    desk.messages.clear();
    // Set back for each reason, or the first round's result would satisfy the second.
    ended = false;
    PlaceFile(TwoPlayerFile().bytes);
    files.readError = reason;
    desk.messageAnswers = {MessageResult::Cancel};
    data = AppData{};

    EXPECT_FALSE(dataFile.LoadData());

    EXPECT_TRUE(ended);
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].style, MessageStyle::RetryCancel);
    EXPECT_EQ(desk.messages[0].title, "Data File not Available");
    EXPECT_TRUE(Contains(desk.messages[0].text, "C:\\Games\\DLM100.bin: " + std::string(reason)))
        << desk.messages[0].text;
    // Nothing renamed, nothing written, nothing made up.
    EXPECT_EQ(caseDirectory.Names(), std::vector<std::string>{kDataFileName});
    EXPECT_EQ(FileOnDisk(), TwoPlayerFile().bytes);
    EXPECT_EQ(files.replaceCalls, 0);
    EXPECT_EQ(data, AppData{});
  }
}

TEST_F(DataFileTest, RetryLoadsTheFileOnceItOpens) {
  PlaceFile(TwoPlayerFile().bytes);
  files.readError = "The process cannot access the file";
  // The read fails and box 1 is answered with Retry; the read fails again and box 2 clears the
  // error before its own Retry; the third read succeeds. That makes two boxes and no write.
  int boxes = 0;
  // The other program lets go while the second box is open.
  desk.onMessage = [&] {
    if (++boxes == 2) files.readError.clear();
  };
  desk.messageAnswers = {MessageResult::Retry, MessageResult::Retry};

  EXPECT_TRUE(dataFile.LoadData());

  EXPECT_FALSE(ended);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(data, TwoPlayerData());
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{kDataFileName});
  EXPECT_EQ(files.replaceCalls, 0);
}

TEST_F(DataFileTest, RetryStartsAsOnAFirstRunWhenTheEntryIsGone) {
  // A folder of the data file's name is in the way; the user removes it.
  std::filesystem::create_directory(kDataFileName);
  ListEntry(FakeDesk::kDirectory);
  // Removes the folder from the disk and from the desktop's listing while the box is open. With
  // only one of them gone, the retry would still meet the folder in the other.
  desk.onMessage = [&] {
    std::filesystem::remove(kDataFileName);
    desk.Remove(ListedPath());
  };
  desk.messageAnswers = {MessageResult::Retry};

  EXPECT_TRUE(dataFile.LoadData());

  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].style, MessageStyle::RetryCancel);
  EXPECT_TRUE(Contains(desk.messages[0].text, "a folder of that name is in its place"))
      << desk.messages[0].text;
  EXPECT_TRUE(Contains(desk.messages[0].text, "Move or rename the folder"))
      << desk.messages[0].text;
  // With the entry gone the retry has nothing to load, so it fills in the default data and writes
  // it at once, and LoadData still reports success.
  ExpectFirstRunData();
  EXPECT_EQ(FileOnDisk(), FirstStartFile());
}

TEST_F(DataFileTest, FolderInTheWayIsLeftAloneOnCancel) {
  std::filesystem::create_directory(kDataFileName);
  // A file inside shows that the folder was neither emptied nor replaced by a new one of the same
  // name.
  WriteBytes(std::filesystem::path(kDataFileName) / "inside.txt", {1, 2, 3});
  ListEntry(FakeDesk::kDirectory);
  desk.messageAnswers = {MessageResult::Cancel};

  ASSERT_TRUE(dataFile.Exists());
  EXPECT_FALSE(dataFile.LoadData());

  EXPECT_TRUE(ended);
  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_TRUE(Contains(desk.messages[0].text, "folder")) << desk.messages[0].text;
  EXPECT_TRUE(std::filesystem::is_directory(kDataFileName));
  EXPECT_EQ(ReadBytes(std::filesystem::path(kDataFileName) / "inside.txt"),
            (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{kDataFileName});
}

// Deals are held to 1 through 32000: -5 loads as 1 and 32001 as 32000. This covers the current
// game and the counted skips, and the 12 between two changed skips shows that entries already in
// range keep their value and place.
TEST_F(DataFileTest, HoldsDealsToTheirRangeOnLoad) {
  struct Case {
    int16_t stored;
    int16_t loaded;
  };
  const Case cases[] = {{0, 1},         {-5, 1},        {INT16_MIN, 1},    {1, 1},
                        {32000, 32000}, {32001, 32000}, {INT16_MAX, 32000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    AppData stored = TwoPlayerData();
    stored.Players[0].CurrentGame = c.stored;
    stored.Players[1].CurrentGame = c.stored;
    stored.Players[1].Skips = {c.stored, 12, c.stored};
    PlaceFile(EncodeData(stored));

    EXPECT_TRUE(dataFile.LoadData());

    EXPECT_EQ(data.Players[0].CurrentGame, c.loaded);
    EXPECT_EQ(data.Players[1].CurrentGame, c.loaded);
    EXPECT_EQ(data.Players[1].Skips, (std::vector<int16_t>{c.loaded, 12, c.loaded}));
    // The entry kept behind an empty list means nothing and stays as read.
    EXPECT_EQ(data.Players[0].Skips, std::vector<int16_t>{555});
    // Held in memory; the file changes with the next save only.
    EXPECT_EQ(FileOnDisk(), EncodeData(stored));
  }
}

// Follows one damaged file through three steps: a load that cannot rename it, a save that still
// cannot, and a save that can. DataFile has to remember between these calls that the file on disk
// has not been set aside yet.
TEST_F(DataFileTest, DamagedFileThatCannotBeRenamedIsNeverWrittenOver) {
  const std::vector<uint8_t> damaged(5, 0xEE);
  PlaceFile(damaged);
  files.setAsideError = "sharing violation";
  dataFile.LoadData();
  ExpectOneWarning({"C:\\Games\\DLM100.bin", "sharing violation"});
  // The program goes on with default data in memory, although the usual write of that data is held
  // back to spare the file.
  ExpectFirstRunData();
  EXPECT_EQ(FileOnDisk(), damaged);

  // While it cannot be renamed, saves fail loudly and leave it alone.
  desk.messages.clear();
  EXPECT_FALSE(dataFile.SaveData());
  ExpectOneWarning({"C:\\Games\\DLM100.bin", "sharing violation"});
  EXPECT_EQ(FileOnDisk(), damaged);

  // Once it can, the next save moves it aside first.
  desk.messages.clear();
  files.setAsideError.clear();
  EXPECT_TRUE(dataFile.SaveData());
  EXPECT_TRUE(desk.messages.empty());
  EXPECT_EQ(FileOnDisk("DLM100.bin.damaged"), damaged);
  // The data has not changed since the load, so the save that finally succeeds writes the default
  // file.
  EXPECT_EQ(FileOnDisk(), FirstStartFile());
}

// A password field that is not a digest is taken as the password itself. Loading replaces it with
// a digest and saves without waiting for a change, so the plain text does not stay in the data
// file.
TEST_F(DataFileTest, LegacyPlainPasswordIsReplacedAndSavedAtOnce) {
  AppData legacy = TwoPlayerData();
  legacy.Players[1].Password = "Old Secret";
  PlaceFile(EncodeData(legacy));

  dataFile.LoadData();

  const std::string& stored = data.Players[1].Password;
  EXPECT_TRUE(IsPasswordDigest(stored)) << stored;
  EXPECT_TRUE(PasswordMatches("Old Secret", stored));
  // The digest is made from the password exactly as it was typed, so case matters.
  EXPECT_FALSE(PasswordMatches("old secret", stored));
  // An empty field means no password and must not be turned into a digest of the empty text.
  EXPECT_EQ(data.Players[0].Password, "");
  EXPECT_TRUE(desk.messages.empty());

  const std::vector<uint8_t> onDisk = FileOnDisk();
  const std::string text(onDisk.begin(), onDisk.end());
  EXPECT_FALSE(Contains(text, "Old Secret"));
  AppData reread;
  std::string reason;
  ASSERT_TRUE(DecodeData(onDisk, reread, reason)) << reason;
  // What was saved must be the digest held in memory, not a second one made for the file.
  EXPECT_EQ(reread, data);
}

// A stored digest of "pa ss" changed the way a damaged disk, a careless
// edit or a newer version would; none of them may become a password.
struct UnreadableDigestCase {
  const char* name;
  // Takes a readable digest and returns one that can no longer be read but must not be mistaken
  // for a plain password either.
  std::function<std::string(const std::string&)> change;
};

// `digest` with its first `from` replaced by `to`.
std::string Replaced(const std::string& digest, std::string_view from, std::string_view to) {
  std::string changed = digest;
  // `from` has to occur in the digest, since replace() throws std::out_of_range when find()
  // returns npos. Only the first occurrence changes, so the comma case leaves later commas alone.
  changed.replace(changed.find(from), from.size(), to);
  return changed;
}

const std::vector<UnreadableDigestCase>& UnreadableDigestCases() {
  using D = const std::string&;
  // The changes cover the scheme, the iterations, the hash length, the separator, the salt and the
  // hash. Putting NUL in place of the last character keeps the length right, so a check of the
  // length alone would not catch it.
  static const std::vector<UnreadableDigestCase> cases = {
      {"iterations over the cap", [](D d) { return Replaced(d, "i=1,", "i=10000001,"); }},
      {"more iterations than this version writes",
       [](D d) { return Replaced(d, "i=1,", "i=600001,"); }},
      {"hash one character short", [](D d) { return d.substr(0, d.size() - 1); }},
      {"another hash length", [](D d) { return Replaced(d, "l=32", "l=64"); }},
      {"another scheme", [](D d) { return Replaced(d, "pbkdf2", "pbkdf3"); }},
      {"a dot for the comma", [](D d) { return Replaced(d, ",", "."); }},
      {"last character NUL", [](D d) { return d.substr(0, d.size() - 1) + std::string(1, '\0'); }},
      {"0xFF in the salt", [](D d) { return Replaced(d, ",l=32$", ",l=32$\xFF"); }},
  };
  return cases;
}

TEST_F(DataFileTest, UnreadableDigestStaysLockedAndUnchangedWithACopyKept) {
  for (const UnreadableDigestCase& c : UnreadableDigestCases()) {
    SCOPED_TRACE(c.name);
    // Both files go before each round, so that the copy gets the plain suffix again and cannot be
    // one left by the case before. Removing a file that does not exist is no error.
    std::filesystem::remove(kDataFileName);
    std::filesystem::remove(std::string(kDataFileName) + kUnreadablePasswordSuffix);
    desk.messages.clear();
    AppData stored = TwoPlayerData();
    const std::string damaged = c.change(CheapDigest());
    ASSERT_NE(damaged, CheapDigest());
    stored.Players[1].Password = damaged;
    const std::vector<uint8_t> original = EncodeData(stored);
    PlaceFile(original);

    dataFile.LoadData();

    EXPECT_EQ(data.Players[1].Password, damaged);
    // The damaged text itself is tried because it would match if the field were treated as a plain
    // password. The empty text would match if the field were treated as no password.
    for (const std::string& typed : {std::string("pa ss"), damaged, std::string()}) {
      EXPECT_FALSE(PasswordMatches(typed, data.Players[1].Password)) << typed;
    }
    // The load changes nothing in the data file. The copy beside it holds the same bytes, for the
    // time when a later save rewrites the original.
    EXPECT_EQ(FileOnDisk(), original);
    EXPECT_EQ(FileOnDisk(std::string(kDataFileName) + kUnreadablePasswordSuffix), original);
    ExpectOneWarning({"Zo\xEB", "password", "backup", kUnreadablePasswordSuffix});
    // Saving later keeps the field byte for byte.
    data.Players[1].CurrentGame = 9;
    ASSERT_TRUE(dataFile.SaveData());
    AppData reread;
    std::string reason;
    ASSERT_TRUE(DecodeData(FileOnDisk(), reread, reason)) << reason;
    EXPECT_EQ(reread.Players[1].Password, damaged);
  }
}

TEST_F(DataFileTest, UnreadableDigestIsToldAtEachStartButCopiedOnce) {
  AppData stored = TwoPlayerData();
  stored.Players[1].Password = "$pbkdf2-sha256$i=1,l=32$damaged";
  const std::vector<uint8_t> original = EncodeData(stored);
  PlaceFile(original);
  dataFile.LoadData();
  data.Players[1].CurrentGame = 9;
  // This save makes the data file differ from the copy. A second start that copied again would
  // then either replace the first copy or add a numbered one, and the checks below would notice
  // both.
  dataFile.SaveData();

  AppData again;
  // A second DataFile over the same store and desktop plays the next start of the program. The
  // messages of both starts add up, hence the two expected below.
  DataFile secondStart(again, files, desk);
  secondStart.LoadData();

  EXPECT_EQ(desk.messages.size(), 2u);
  EXPECT_EQ(FileOnDisk(std::string(kDataFileName) + kUnreadablePasswordSuffix), original);
  EXPECT_FALSE(
      std::filesystem::exists(std::string(kDataFileName) + kUnreadablePasswordSuffix + ".2"));
  EXPECT_EQ(again.Players[1].CurrentGame, 9);
}

// Loading has to treat the two fields differently in one pass. The copy must be taken before the
// save that replaces the plain password, or it would no longer equal the original bytes.
TEST_F(DataFileTest, LegacyPasswordBesideAnUnreadableDigestIsStillReplaced) {
  AppData stored = TwoPlayerData();
  stored.Players[1].Password = "$pbkdf2-sha256$i=1,l=32$damaged";
  stored.Players.push_back({"Old", "Old Secret", 1, 0, 0, {0}});
  // The skip counts and the header's player count have to grow with the players, or the data would
  // not be consistent enough to be stored.
  stored.SkipCounts.push_back(0);
  stored.Header.PlayerCount = 3;
  const std::vector<uint8_t> original = EncodeData(stored);
  PlaceFile(original);

  dataFile.LoadData();

  EXPECT_TRUE(PasswordMatches("Old Secret", data.Players[2].Password));
  EXPECT_EQ(data.Players[1].Password, "$pbkdf2-sha256$i=1,l=32$damaged");
  EXPECT_EQ(FileOnDisk(std::string(kDataFileName) + kUnreadablePasswordSuffix), original);
  const std::vector<uint8_t> onDisk = FileOnDisk();
  EXPECT_FALSE(Contains(std::string(onDisk.begin(), onDisk.end()), "Old Secret"));
}

TEST_F(DataFileTest, LegacyPasswordsStayAsTheyAreWhenNoDigestCanBeMade) {
  AppData legacy = TwoPlayerData();
  legacy.Players[1].Password = "Old Secret";
  const std::vector<uint8_t> original = EncodeData(legacy);
  PlaceFile(original);
  // Makes each attempt to create a digest throw. LoadData has to catch that, warn, and still
  // succeed with the password as it was read, without saving anything.
  dataFile.SetDigestMaker(
      [](std::string_view) -> std::string { throw std::runtime_error("no random bytes"); });

  EXPECT_TRUE(dataFile.LoadData());

  EXPECT_EQ(FileOnDisk(), original);
  EXPECT_EQ(files.replaceCalls, 0);
  EXPECT_EQ(data.Players[1].Password, "Old Secret");
  ExpectOneWarning({"no random bytes"});
}

TEST_F(DataFileTest, FailedSaveIsShownOnceAndKeepsTheData) {
  PlaceFile(TwoPlayerFile().bytes);
  dataFile.LoadData();
  data.Players[1].CurrentGame = 123;
  // A copy from before the failed save, to show that the failure does not take the change back in
  // memory.
  const AppData changed = data;

  files.replaceError = "There is not enough space on the disk";
  EXPECT_FALSE(dataFile.SaveData());
  ExpectOneWarning({"C:\\Games\\DLM100.bin", "There is not enough space on the disk"});
  EXPECT_EQ(data, changed);
  EXPECT_EQ(FileOnDisk(), TwoPlayerFile().bytes);

  // The next change tries again and, with room on the disk, writes it all.
  desk.messages.clear();
  files.replaceError.clear();
  // This second change is saved along with the first, which is still in memory: the reload below
  // finds both 123 and 5.
  data.Players[0].CurrentGame = 5;
  EXPECT_TRUE(dataFile.SaveData());
  EXPECT_TRUE(desk.messages.empty());
  dataFile.LoadData();
  EXPECT_EQ(data.Players[1].CurrentGame, 123);
  EXPECT_EQ(data.Players[0].CurrentGame, 5);
}

TEST_F(DataFileTest, InconsistentDataIsNotSaved) {
  PlaceFile(TwoPlayerFile().bytes);
  dataFile.LoadData();
  data.SkipCounts[1] = 4;  // one skip counted but never added
  EXPECT_FALSE(dataFile.SaveData());
  // The message counts players from 1, so index 1 is player 2. The store itself would have
  // accepted the write; the check of the counts is what stops it.
  ExpectOneWarning({"C:\\Games\\DLM100.bin", "player 2"});
  EXPECT_EQ(FileOnDisk(), TwoPlayerFile().bytes);
}

// The current directory of a drive's root already ends in a backslash, unlike C:\Games, so joining
// it to the file name must not add another. The failing write is there to produce a message that
// contains the path.
TEST_F(DataFileTest, NamesTheFileInTheRootDirectoryWithOneBackslash) {
  desk.AddDrive('D');
  desk.SelectDrive('D');
  files.replaceError = "Access is denied";
  dataFile.CreateDefaultData();
  ExpectOneWarning({"D:\\DLM100.bin:"});
}

}  // namespace
}  // namespace dlm
