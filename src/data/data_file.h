// The data file "DLM100.bin" in the working directory: its byte layout, and
// loading, creating and saving it.
//
// Layout, little-endian, no padding; a text is a 16-bit byte count and that
// many bytes in the ANSI code page:
//   PlayerCount i16, CurrentPlayer i16, FreeCellPath text, ReservedNumber
//   i32, ReservedText text; PlayerCount skip counts i16; PlayerCount player
//   records: Name text, Password text, CurrentGame i16, RightOffset i16,
//   Top i16, dimension count i16 (1), element count i32 (max(skip count, 1)),
//   lower bound i32 (1), element count skips i16.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/data_model.h"

namespace dlm {

class DeskServices;
class FileStore;

// A damaged data file is kept beside it under this suffix (numbered when taken).
inline constexpr char kDamagedSuffix[] = ".damaged";
// Title of the data file's message boxes.
inline constexpr char kMessageTitle[] = "Dealminder";

// True when `data` can be written so that it reads back the same: the counts
// agree (Header.PlayerCount players and skip counts, at least one player,
// Header.CurrentPlayer among them, max(count, 1) skips each, no negative
// count) and every text fits its 16-bit byte count. Otherwise `reason` says
// what is wrong.
bool IsStorable(const AppData& data, std::string& reason);
// The stored form of `data` (Header, SkipCounts, Players), byte for byte.
// Expects IsStorable(data); writes what is there either way.
std::vector<uint8_t> EncodeData(const AppData& data);
// Reads the stored form into `data` (Header, SkipCounts, Players, PlayerCount,
// CurrentPlayer). Bytes after the last player record are ignored. False, with
// `data` untouched and `reason` saying what is wrong, for bytes that cannot
// be read as laid out; never allocates more than the bytes can describe.
bool DecodeData(std::span<const uint8_t> bytes, AppData& data, std::string& reason);

// The one data file of the program, with its failures reported to the user
// in message boxes (style 48, title kMessageTitle) that name the file.
class DataFile {
 public:
  DataFile(AppData& data, FileStore& files, DeskServices& desk);

  // True when ListDirectory("DLM100.bin", ListMask::Files) names it: a hidden
  // or system file counts as absent.
  bool Exists();
  // Reads the file. A file that cannot be read as laid out is never written
  // over: it is renamed to DLM100.bin.damaged (numbered when taken), the user
  // is told, and the data of a first start is made instead. When it cannot
  // even be renamed, it is left alone and saving waits until it can be.
  // Legacy plain-text passwords are replaced by digests and the file is
  // saved at once, so that none stays on disk.
  void LoadData();
  // The data of a first start, written at once (over a hidden or system file).
  void CreateDefaultData();
  // Rewrites the whole file in one step. A failure is shown in a message box
  // naming the file and the reason; the data in memory stays, and the next
  // save tries again. Returns whether it was written.
  bool SaveData();

 private:
  void SetDefaultData();
  void StartAfterUnreadableFile(const std::string& reason);
  std::string FilePath();

  AppData& data_;
  FileStore& files_;
  DeskServices& desk_;
  // An unreadable file that could not be renamed still sits under the name.
  bool damagedFileInPlace_ = false;
};

}  // namespace dlm
