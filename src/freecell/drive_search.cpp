#include "freecell/drive_search.h"

#include <utility>

#include "desk/desk_services.h"
#include "freecell/search_view.h"

namespace dlm {
namespace {

// Names are compared as the file system does for the letters that matter
// here; bytes outside ASCII are left alone, as they may be parts of
// multi-byte characters.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

DriveSearch::DriveSearch(DeskServices& desk, SearchView& view, Clock clock)
    : desk_(desk), view_(view), clock_(std::move(clock)) {}

std::string DriveSearch::FindFile(const std::string& fileName) {
  const std::string file = AsciiLower(fileName);
  // A new search shows its first directory at once.
  paused_ = false;
  shownPath_.clear();
  std::string result;
  for (char letter : AvailableDrives()) {
    SearchCurrentPath(file, std::string{letter} + ":\\", result);
    if (!result.empty()) break;
  }
  return result;
}

std::string DriveSearch::AvailableDrives() {
  const std::string current = desk_.CurrentDirectory();
  std::string letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (desk_.SelectDrive(letter)) letters += letter;
  }
  if (!current.empty()) desk_.SelectDrive(current.front());
  return letters;
}

void DriveSearch::SearchCurrentPath(const std::string& file, const std::string& currentPath,
                                    std::string& directory) {
  if (currentPath.size() + file.size() > kMaxPathLength) return;
  DisplayCurrentPath(currentPath);
  bool holdsFile = false;
  const std::vector<std::string> subDir = GetSubdirectories(currentPath, file, &holdsFile);
  if (holdsFile) {
    directory = currentPath;
    return;
  }
  for (const std::string& sub : subDir) {
    SearchCurrentPath(file, sub, directory);
    if (!directory.empty()) return;
  }
}

std::vector<std::string> DriveSearch::GetSubdirectories(const std::string& currentPath,
                                                        const std::string& file, bool* holdsFile) {
  constexpr uint32_t kNotListedByMask0 = kAttrHidden | kAttrSystem | kAttrDirectory;
  std::vector<std::string> subDir;
  if (holdsFile) *holdsFile = false;
  for (std::string name = desk_.ListDirectory(currentPath, kListAll); !name.empty();
       name = desk_.NextEntry()) {
    if (name != "." && name != ".." && currentPath.size() + name.size() <= kMaxPathLength) {
      std::string path = currentPath + name;
      // The desktop answers this from the enumeration that listed the entry,
      // so it costs no extra trip to the file system.
      const auto attributes = desk_.ReadAttributes(path);
      if (attributes && (*attributes & kAttrDirectory) && !(*attributes & kAttrReparsePoint)) {
        path += '\\';
        subDir.push_back(std::move(path));
      }
      if (holdsFile && attributes && !(*attributes & kNotListedByMask0) && name.size() == file.size() &&
          AsciiLower(name) == file) {
        *holdsFile = true;
        return subDir;
      }
    }
    Pace();
  }
  return subDir;
}

void DriveSearch::DisplayCurrentPath(const std::string& path) {
  labelPath_ = path;
  Pace();
}

void DriveSearch::Pace() {
  if (paused_ && clock_() - lastPause_ < kPauseInterval) return;
  if (labelPath_ != shownPath_) {
    view_.DisplayCurrentPath(labelPath_);
    shownPath_ = labelPath_;
  }
  desk_.YieldEvents();
  paused_ = true;
  // Timed from the end of the pause, so that a slow event round cannot
  // take up the whole search.
  lastPause_ = clock_();
}

}  // namespace dlm
