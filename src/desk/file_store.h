// Whole-file reads and crash-safe whole-file writes, for the data file.
// file_store_win.cpp is the Windows one, file_store_posix.cpp serves native
// tests and benchmarks.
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
  // written over. False with `error` saying why (the old file is then intact).
  virtual bool ReplaceWhole(const std::string& name, std::span<const uint8_t> bytes,
                            std::string& error) = 0;
  // Renames the file to a free name beside it (name + suffix, numbered when
  // taken) and returns that name, or "" when it cannot be moved.
  virtual std::string SetAside(const std::string& name, const std::string& suffix) = 0;
};

}  // namespace dlm
