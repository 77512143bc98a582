// Whole-file reads and crash-safe whole-file writes, for the data file.
// Names are bytes in the system's ANSI code page, bare (taken in the current
// directory) or with a path.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dlm {

class FileStore {
 public:
  virtual ~FileStore() = default;
  // The whole file, or nothing with `error` saying why.
  virtual std::optional<std::vector<uint8_t>> ReadWhole(const std::string& name,
                                                        std::string& error) = 0;
  // Replaces the file's content in one step: killed at any moment, the old
  // content or the new one is left, never a mix. A hidden or system file is
  // written over and keeps those marks; a read-only one is not, nor a folder
  // of that name. False with `error` saying why (the old file is then intact).
  virtual bool ReplaceWhole(const std::string& name, std::span<const uint8_t> bytes,
                            std::string& error) = 0;
  // Renames the file to a free name beside it (name + suffix, then name +
  // suffix + ".2", ".3", ... when taken; never over an existing file) and
  // returns that name, or "" with `error` saying why when it cannot be moved.
  virtual std::string SetAside(const std::string& name, const std::string& suffix,
                               std::string& error) = 0;
};

// The file system of the platform: file_store_win.cpp on Windows (names
// converted from the ANSI code page), file_store_posix.cpp natively.
class DiskFileStore final : public FileStore {
 public:
  std::optional<std::vector<uint8_t>> ReadWhole(const std::string& name,
                                                std::string& error) override;
  bool ReplaceWhole(const std::string& name, std::span<const uint8_t> bytes,
                    std::string& error) override;
  std::string SetAside(const std::string& name, const std::string& suffix,
                       std::string& error) override;
};

}  // namespace dlm
