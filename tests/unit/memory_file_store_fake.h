// A FileStore in memory, for tests of code that saves the data file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "desk/file_store.h"

namespace dlm::test {

class MemoryFileStore : public FileStore {
 public:
  std::map<std::string, std::vector<uint8_t>> files;
  int writes = 0;
  std::string failWith;      // when set, every write fails with this reason
  std::string failReadWith;  // when set, every read fails with this reason

  std::optional<std::vector<uint8_t>> ReadWhole(const std::string& name,
                                                std::string& error) override {
    if (!failReadWith.empty()) {
      error = failReadWith;
      return std::nullopt;
    }
    auto found = files.find(name);
    if (found == files.end()) {
      error = "not found";
      return std::nullopt;
    }
    return found->second;
  }
  bool ReplaceWhole(const std::string& name, std::span<const uint8_t> bytes,
                    std::string& error) override {
    if (!failWith.empty()) {
      error = failWith;
      return false;
    }
    ++writes;
    files[name].assign(bytes.begin(), bytes.end());
    return true;
  }
  std::string SetAside(const std::string& name, const std::string& suffix,
                       std::string& error) override {
    auto found = files.find(name);
    if (found == files.end()) {
      error = "not found";
      return {};
    }
    files[name + suffix] = found->second;
    files.erase(found);
    return name + suffix;
  }
};

}  // namespace dlm::test
