// Making FreeCell show a deal, starting FreeCell, and searching the drives
// for its program file when the stored path does not start it.
//
// FreeCell is never asked anything: what it shows is inferred from which of
// its windows can be activated, and it is driven by typed keys only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "freecell/drive_search.h"

namespace dlm {

class DeskServices;
class SearchView;
struct AppData;

enum class LaunchOutcome {
  kStarted,          // the stored path started
  kFoundAndStarted,  // found by the search, stored, saved and started
  kProgramEnded,     // the user declined the search, or nothing was found
};

class FreeCellControl {
 public:
  // `saveData` writes the data file. `endProgram` ends the program at once,
  // without any closing sequence and without saving; on the desktop it does
  // not return, and when it does (in tests) the procedure that called it
  // returns kProgramEnded and does nothing more.
  FreeCellControl(DeskServices& desk, AppData& data, SearchView& searchView,
                  std::function<void()> saveData, std::function<void()> endProgram,
                  DriveSearch::Clock clock = &std::chrono::steady_clock::now);

  // Makes FreeCell show deal `gameNumber`, from whichever of its windows is
  // open, in this order of precedence:
  //   "Game Over":     "{ENTER}", then the deal's keys;
  //   "Game Number":   the deal's keys;
  //   "FreeCell Game": "% R", "{F3}", YieldEvents; then "{ENTER}" unless the
  //                    "Game Number" dialog can be activated; the deal's keys;
  //   "FreeCell":      "% R", "{F3}", the deal's keys;
  //   none:            LaunchFreeCell, then as for "FreeCell" when its window
  //                    can be activated by then (else nothing more).
  // The deal's keys are its decimal digits (with "-" when negative) and
  // "{ENTER}".
  void DisplayGame(int16_t gameNumber);

  // Starts FreeCell from Header.FreeCellPath. When that fails, asks whether
  // to search the drives (Cancel ends the program), searches them with the
  // Searching window shown, puts the working directory back where it was,
  // and either stores, saves and starts the path found, or tells the user
  // that nothing was found and ends the program.
  LaunchOutcome LaunchFreeCell();

 private:
  DeskServices& desk_;
  AppData& data_;
  SearchView& searchView_;
  std::function<void()> saveData_;
  std::function<void()> endProgram_;
  DriveSearch search_;
};

}  // namespace dlm
