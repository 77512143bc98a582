// The search of every drive for a file, through the desktop services only.
//
// Depth-first and pre-order: a directory's own files are tested before any of
// its subdirectories, drives are taken in letter order, subdirectories in the
// order the enumeration returns them; the first hit ends the whole search.
// The file's name is compared without regard to case. A hit is an entry that
// a ListMask::Files listing would return: a hidden or system file, or a
// directory of that name, is no hit.
//
// Each directory is listed once: the one listing (ListMask::All) that yields
// its subdirectories also tests its entries for the file. A separate lookup of
// the name would cost about as much as the listing itself (opening the
// directory is most of either), doubling the search's trips to the disk.
//
// Beyond that, for safety:
//  - a directory link or junction (FileAttributes::link) is never
//    entered, so a link back into the tree cannot make the search endless;
//  - a path longer than kMaxPathLength characters, which the platform's
//    plain file calls cannot use, is skipped. A directory is searched only
//    when its path followed by the file name fits, so no call the search
//    makes is ever handed a longer path.
//
// The search runs on the GUI thread. It keeps its window live without paying
// for a round of the event loop after each of the (often 100,000s of)
// entries: after every entry it reads the clock, and once kPauseInterval has
// passed since the last pause it brings the path label up to date (when the
// search has entered another directory since) and calls YieldEvents. So the
// label is at most one pause interval plus one entry's time behind, and the
// window's events wait no longer than that.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dlm {

class DeskServices;
class SearchView;

class DriveSearch {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;

  // The longest path the platform's plain (not "\\?\") file calls accept.
  static constexpr std::size_t kMaxPathLength = 259;
  static constexpr std::chrono::milliseconds kPauseInterval{10};

  // `clock` is read after every entry; tests pass a simulated one.
  DriveSearch(DeskServices& desk, SearchView& view, Clock clock = &std::chrono::steady_clock::now);

  // The directory, ending in "\", that holds `fileName` on the first drive
  // (in letter order) that has it; "" when none has it.
  std::string FindFile(const std::string& fileName);
  // The letters of the drives that can be selected, in order ("ACD"). The
  // current drive is current again afterwards.
  std::string AvailableDrives();
  // Searches `currentPath` (ending in "\") and everything below it for
  // `file` (in lower case). On a hit sets `directory`, which must be empty on
  // entry, to the directory that holds it.
  void SearchCurrentPath(const std::string& file, const std::string& currentPath,
                         std::string& directory);
  // The subdirectories of `currentPath` (ending in "\"), each as a full path
  // ending in "\", in enumeration order. The whole list is read before the
  // caller starts new enumerations (there is only one at a time). Left out:
  // "." and "..", entries whose attributes cannot be read, links and
  // junctions, and entries whose path would be too long.
  // With `file` (in lower case) and `holdsFile`, also sets *holdsFile to
  // whether the directory holds that file (a hit as above), and then stops
  // reading at once, returning what it has.
  std::vector<std::string> GetSubdirectories(const std::string& currentPath,
                                             const std::string& file = {},
                                             bool* holdsFile = nullptr);

 private:
  // Notes that the search is in `path` now; the label shows it at once or,
  // when the last pause was very recent, at the next pause.
  void DisplayCurrentPath(const std::string& path);
  // Called after every entry read: pauses for the window when it is due.
  void Pace();

  DeskServices& desk_;
  SearchView& view_;
  Clock clock_;
  bool paused_ = false;  // whether lastPause_ holds a time yet
  TimePoint lastPause_{};
  std::string labelPath_;  // the directory the search is in
  std::string shownPath_;  // the directory the label shows
};

}  // namespace dlm
