// Surroundings for the data file's tests: a desktop whose directory listing
// the test gives and whose message boxes are recorded instead of shown, and a
// scratch working directory on the real disk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "desk/desk_services.h"

namespace dlm::testing {

// Attribute bits of the entries, as the file system keeps them.
constexpr uint32_t kAttrReadOnly = 0x01;
constexpr uint32_t kAttrHidden = 0x02;
constexpr uint32_t kAttrSystem = 0x04;
constexpr uint32_t kAttrDirectory = 0x10;

struct ShownMessage {
  std::string text;
  MessageStyle style = MessageStyle::Ok;
  std::string title;
};

class DataDeskFake : public DeskServices {
 public:
  // Entries of the current directory, by name, with their attribute bits.
  std::map<std::string, uint32_t> entries;
  std::vector<ShownMessage> messages;
  // Answers of the message boxes in turn, then Ok; `onMessage` runs as each
  // box is shown, as the user's doings while it is open.
  std::deque<MessageResult> answers;
  std::function<void()> onMessage;
  std::string currentDirectory = "C:\\Games";

  // Only what the data file asks: a bare name, either mask.
  std::string ListDirectory(const std::string& pattern, ListMask mask) override {
    const auto entry = entries.find(pattern);
    if (entry == entries.end()) return {};
    const uint32_t hiddenKinds = kAttrHidden | kAttrSystem | kAttrDirectory;
    if (mask == ListMask::Files && (entry->second & hiddenKinds) != 0) return {};
    return entry->first;
  }
  std::string NextEntry() override { return {}; }
  MessageResult ShowMessage(const std::string& text, MessageStyle style,
                            const std::string& title) override {
    messages.push_back({text, style, title});
    if (onMessage) onMessage();
    if (answers.empty()) return MessageResult::Ok;
    const MessageResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string CurrentDirectory() override { return currentDirectory; }

  bool ActivateWindow(const std::string&) override { return false; }
  WindowResponse ProbeWindow(const std::string&) override { return WindowResponse::None; }
  bool ActivateDialog(const std::string&) override { return false; }
  bool ActivatedWindowMinimized() override { return false; }
  bool CloseOtherDialogs() override { return false; }
  bool SendKeystrokes(const std::string&) override { return false; }
  bool StartProgram(const std::string&) override { return false; }
  bool WaitForWindow(const std::string&, int) override { return false; }
  bool WaitForTitle(const std::string&, int) override { return false; }
  // The entries, by their full path in the current directory.
  std::optional<FileAttributes> ReadAttributes(const std::string& path) override {
    for (const auto& [name, bits] : entries) {
      if (path != currentDirectory + "\\" + name) continue;
      FileAttributes attributes;
      attributes.directory = (bits & kAttrDirectory) != 0;
      attributes.hidden = (bits & kAttrHidden) != 0;
      attributes.system = (bits & kAttrSystem) != 0;
      return attributes;
    }
    return std::nullopt;
  }
  bool SelectDrive(char) override { return false; }
  void ChangeDirectory(const std::string&) override {}
  std::string AskText(const std::string&, const std::string&, const std::string&, int) override {
    return {};
  }
  ScreenTwips ScreenSize() override { return {}; }
  void YieldEvents() override {}
  void Beep() override {}
};

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A fresh empty directory made the working directory for the object's life;
// the old working directory comes back and the directory goes afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("dlm-data-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directory(path_);
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Names of the entries in it, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace dlm::testing
