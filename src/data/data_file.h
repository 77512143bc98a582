// The data file "DLM100.bin" in the working directory: loading, creating and
// saving it, and telling the user what went wrong (its bytes are
// data_codec.h's).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "data/data_model.h"

namespace dlm {

class DeskServices;
class FileStore;

// A damaged data file is kept beside it under this suffix (numbered when taken).
inline constexpr char kDamagedSuffix[] = ".damaged";
// A file holding a stored password that cannot be read is copied beside it
// under this suffix before anything is written.
inline constexpr char kUnreadablePasswordSuffix[] = ".unreadable-password";
// Title of the data file's message boxes.
inline constexpr char kMessageTitle[] = "Dealminder";
// Title of the box for a data file that is there but cannot be opened.
inline constexpr char kUnavailableTitle[] = "Data File not Available";

// The one data file of the program, with its failures reported to the user
// in message boxes that name the file: style 48 and title kMessageTitle, or
// Retry and Cancel and title kUnavailableTitle for a file that cannot be
// opened.
class DataFile {
 public:
  // `endProgram` ends the program at once, without saving; on the desktop it
  // does not return.
  DataFile(AppData& data, FileStore& files, DeskServices& desk,
           std::function<void()> endProgram = {});

  // True when ListDirectory("DLM100.bin", ListMask::All) names it: a hidden
  // or system file is the data file as much as any, and a folder of that name
  // is in its way (LoadData tells the user).
  bool Exists();
  // Reads the file. One that is there but cannot be opened (another program
  // holds it, access is denied, a folder has the name) is not damaged: the
  // user is told why and chooses Retry, which tries again (and starts as on
  // a first run should the entry be gone by then), or Cancel, which ends the
  // program with nothing renamed or written; then LoadData returns false.
  // A file that cannot be read as laid out is never written over: it is
  // renamed to DLM100.bin.damaged (numbered when taken), the user is told,
  // and the data of a first start is made instead. When it cannot even be
  // renamed, it is left alone and saving waits until it can be. Values that
  // the program never stores are held to their ranges as typed ones are
  // (HoldToRanges). A password field that starts like a digest but cannot be
  // read stays byte for byte as it is, and opens nothing: the user is told
  // which player it locks and how to recover, and a copy of the file is kept
  // under kUnreadablePasswordSuffix (once: a copy made at an earlier start
  // stays). Legacy plain-text passwords (fields that do not start like a
  // digest) are replaced by digests and the file is saved at once, so that
  // none stays on disk; when no digest can be made, nothing is replaced and
  // the user is told.
  bool LoadData();
  // The data of a first start, written at once.
  void CreateDefaultData();
  // What makes the digests of legacy passwords: MakePasswordDigest unless a
  // test puts a failing one in its place.
  void SetDigestMaker(std::function<std::string(std::string_view password)> makeDigest) {
    makeDigest_ = std::move(makeDigest);
  }
  // Rewrites the whole file in one step. A failure is shown in a message box
  // naming the file and the reason; the data in memory stays, and the next
  // save tries again. Returns whether it was written.
  bool SaveData();

 private:
  void SetDefaultData();
  void StartAfterUnreadableFile(const std::string& reason);
  void KeepUnreadablePasswords(std::span<const uint8_t> bytes);
  void ReplaceLegacyPasswords();
  // Tells why the entry cannot be opened; true when the user chose Retry.
  bool AskToRetryOpening(const std::string& reason);
  std::string FilePath();

  AppData& data_;
  FileStore& files_;
  DeskServices& desk_;
  std::function<void()> endProgram_;
  std::function<std::string(std::string_view password)> makeDigest_;
  // An unreadable file that could not be renamed still sits under the name.
  bool damagedFileInPlace_ = false;
};

}  // namespace dlm
