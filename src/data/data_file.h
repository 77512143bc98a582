// The data file "DLM100.bin" in the working directory: its byte layout, and
// loading, creating and saving it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/data_model.h"

namespace dlm {

class DeskServices;
class FileStore;

// The stored form of `data` (Header, SkipCounts, Players), byte for byte.
std::vector<uint8_t> EncodeData(const AppData& data);
// Reads the stored form into `data` (Header, SkipCounts, Players, PlayerCount,
// CurrentPlayer). Bytes after the last player record are ignored. False, with
// `data` untouched and `reason` saying what is wrong, for a file that cannot
// be read as laid out.
bool DecodeData(std::span<const uint8_t> bytes, AppData& data, std::string& reason);

// The one data file of the program, with its failures reported to the user.
class DataFile {
 public:
  DataFile(AppData& data, FileStore& files, DeskServices& desk);

  // True when ListDirectory("DLM100.bin", 0) names it: a hidden or system
  // file counts as absent.
  bool Exists();
  // Reads the file. A file that cannot be read as laid out is kept beside
  // under another name, the user is told, and the data of a first start is
  // made instead. Legacy plain-text passwords are replaced by digests and the
  // file is saved at once.
  void LoadData();
  // The data of a first start, written at once.
  void CreateDefaultData();
  // Rewrites the whole file. A failure is shown in a message box naming the
  // file and the reason; the data in memory stays, and the next save tries
  // again. Returns whether it was written.
  bool SaveData();

 private:
  AppData& data_;
  FileStore& files_;
  DeskServices& desk_;
};

}  // namespace dlm
