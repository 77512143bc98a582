// Making FreeCell show a deal, starting FreeCell, and searching the drives
// for its program file when the stored path does not start it.
//
// FreeCell is never asked anything: what it shows is inferred from which of
// its windows can be activated, and it is driven by typed keys only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "freecell/drive_search.h"

namespace dlm {

// FreeCell's program file, the classic game's and ours alike.
inline constexpr char kFreeCellProgramFile[] = "freecell.exe";

// Whether a whole window title is one that FreeCell's windows show, and so
// one that FreeCell control may activate and type into: "FreeCell Game #"
// with a deal number, "FreeCell" (the main window before a deal, and its
// question boxes), "Game Number" and "Game Over". Anything more ("FreeCell
// Game plan.txt", "FreeCell Options") is another window.
bool IsFreeCellTitle(std::string_view title);

class DeskServices;
class SearchView;
struct AppData;

// What DisplayGame achieved.
enum class DisplayOutcome {
  kShown,          // FreeCell's title shows the deal
  kNoWindow,       // no FreeCell window to type into (just started, or the program ends)
  kNotResponding,  // FreeCell does not respond: nothing was typed
  kNotShown,       // typed twice, and FreeCell's title still names another deal
};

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
  // open. A FreeCell that does not respond gets nothing (see Responding).
  // Any other dialog box of FreeCell's own (its Statistics or Options) is
  // closed first as its Cancel does, and a question box of FreeCell's own
  // left open (the user pressed F2 there) is answered "n" (No). Then, in
  // this order of precedence:
  //   "Game Over":     "n" (No, whatever its Select game box says), then
  //                    on as from the "FreeCell Game" window;
  //   "Game Number":   the deal's keys;
  //   "FreeCell Game": "% R" when minimized, "{F3}", YieldEvents; then
  //                    "{ENTER}" unless the "Game Number" dialog can be
  //                    activated; the deal's keys;
  //   "FreeCell":      "% R" when minimized, "{F3}", the deal's keys;
  //   none:            LaunchFreeCell, then as for "FreeCell" when its window
  //                    can be activated by then (else nothing more).
  // A maximized FreeCell stays maximized. The deal's keys select the whole
  // text of the Game Number box ("{HOME}+{END}"), so that whatever the user
  // typed there is replaced, then type the deal's decimal digits (with "-"
  // when negative) and "{ENTER}".
  // Once typed, FreeCell's title must name the deal ("FreeCell Game #57");
  // when it does not within a few seconds, the stages run once more (not
  // starting FreeCell again), and then the outcome is kNotShown.
  DisplayOutcome DisplayGame(int16_t gameNumber);

  // Starts FreeCell from Header.FreeCellPath. When that fails, asks whether
  // to search the drives (Cancel ends the program), searches them with the
  // Searching window shown, puts the working directory back where it was,
  // and either stores, saves and starts the path found, or tells the user
  // that nothing was found and ends the program.
  // A program started from the stored path that shows no FreeCell window in
  // time is not started again: the next launch tells the user so and offers
  // the search at once.
  LaunchOutcome LaunchFreeCell();

  // At start: brings FreeCell to the front, or starts it when it does not
  // run. A FreeCell that does not respond is left alone.
  void ActivateOrLaunch();

  // False when FreeCell's window does not respond (its program is hung or
  // stopped): nothing may be typed then. Asks within a fraction of a second.
  bool Responding();

 private:
  // After a start: gives the program time to show a FreeCell window.
  void WaitForWindowOfStart();
  // One pass over the stages of DisplayGame; false when no window was
  // reached to type into.
  bool TypeDeal(int16_t gameNumber, bool mayLaunch);
  // Restores the window just activated when it is minimized, and only then.
  void RestoreIfMinimized();

  DeskServices& desk_;
  AppData& data_;
  SearchView& searchView_;
  std::function<void()> saveData_;
  std::function<void()> endProgram_;
  DriveSearch search_;
  // FreeCellPath was started and no FreeCell window has shown since.
  bool startedWithoutWindow_ = false;
};

}  // namespace dlm
