#include "freecell/drive_search.h"

#include <algorithm>
#include <utility>

#include "desk/desk_services.h"
#include "freecell/search_view.h"

namespace dlm {
namespace {

// Names are compared as the file system does for the letters that matter
// here; bytes outside ASCII are left alone, as they may be parts of
// multi-byte characters.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLower(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  return text;
}

// Whether `name` in lower case is `lower`, without making a copy of it.
bool LowerEquals(const std::string& name, const std::string& lower) {
  return name.size() == lower.size() &&
         std::equal(name.begin(), name.end(), lower.begin(),
                    [](char a, char b) { return AsciiLower(a) == b; });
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
  std::vector<std::string> subDir;
  if (holdsFile) *holdsFile = false;
  std::string path;  // one buffer for every entry's path: no allocation per entry
  for (std::string name = desk_.ListDirectory(currentPath, ListMask::All); !name.empty();
       name = desk_.NextEntry()) {
    if (name != "." && name != ".." && currentPath.size() + name.size() <= kMaxPathLength) {
      path.assign(currentPath).append(name);
      // The desktop answers this from the enumeration that listed the entry,
      // so it costs no extra trip to the file system.
      const auto attributes = desk_.ReadAttributes(path);
      if (attributes && attributes->directory && !attributes->link) {
        subDir.push_back(path + '\\');
      }
      if (holdsFile && attributes && attributes->ListedAsFile() && LowerEquals(name, file)) {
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
