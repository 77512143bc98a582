#include "freecell/freecell_control.h"

#include <cctype>
#include <utility>

#include "data/data_model.h"
#include "desk/desk_services.h"
#include "freecell/search_view.h"

namespace dlm {
namespace {

constexpr char kSearchPrompt[] =
    "About to search for FreeCell executable file.\r"
    "\r"
    "This may take a few minutes.\r"
    "Please be patient.\r"
    "\r"
    "This is a one-time process unless you move \r"
    "the FreeCell executable file to a new\r"
    "location or corrupt the DLM100.bin file.\r"
    "\r"
    "Please press OK to start search or Cancel\r"
    "to skip search and close Dealminder.\r";
constexpr char kSearchPromptTitle[] = "Search for FreeCell";
constexpr char kNotFoundMessage[] = "FreeCell executable file not found.\rDealminder will close.";
constexpr char kNotFoundTitle[] = "FreeCell not Found";
constexpr char kNoWindowTitle[] = "No FreeCell Window";
// After the path: the program it started may be the user's own, so it is
// never closed, and the user is told it still runs.
constexpr char kNoWindowMessage[] =
    "\rwas started, but no FreeCell window appeared.\r"
    "Dealminder has left that program running.";
// How long a program just started has to show its window.
constexpr int kStartWindowWaitMs = 10000;
// How long FreeCell has to name a deal in its title once its keys are typed
// (they are processed by then: this is for a title set a little later).
constexpr int kDealShownWaitMs = 3000;

// FreeCell's windows, by the title text that activates them.
constexpr char kGameOver[] = "Game Over";
constexpr char kGameNumber[] = "Game Number";
constexpr char kFreeCellGame[] = "FreeCell Game";
constexpr char kFreeCell[] = "FreeCell";

constexpr char kEnter[] = "{ENTER}";
constexpr char kRestore[] = "% R";
constexpr char kSelectGame[] = "{F3}";
// Home, then Shift+End: the box's whole text, whatever the user left in it
// and wherever the caret is, so the number typed next replaces it.
constexpr char kSelectAllText[] = "{HOME}+{END}";
constexpr char kDealTitlePrefix[] = "FreeCell Game #";
constexpr char kNo[] = "n";

bool SamePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A deal number as FreeCell writes it in its title: decimal digits without
// leading zeros, "-" before the hidden deals -1 and -2.
bool IsDealNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.empty() || text.size() > 7 || text.front() == '0') return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool IsFreeCellTitle(std::string_view title) {
  constexpr std::string_view kDealPrefix = kDealTitlePrefix;
  if (title.starts_with(kDealPrefix)) return IsDealNumber(title.substr(kDealPrefix.size()));
  return title == kFreeCell || title == kGameNumber || title == kGameOver;
}

FreeCellControl::FreeCellControl(DeskServices& desk, AppData& data, SearchView& searchView,
                                 std::function<void()> saveData, std::function<void()> endProgram,
                                 DriveSearch::Clock clock)
    : desk_(desk),
      data_(data),
      searchView_(searchView),
      saveData_(std::move(saveData)),
      endProgram_(std::move(endProgram)),
      search_(desk, searchView, std::move(clock)) {}

bool FreeCellControl::Responding() {
  const WindowResponse response = desk_.ProbeWindow(kFreeCell);
  if (response == WindowResponse::NotResponding) return false;
  if (response == WindowResponse::Answering) startedWithoutWindow_ = false;
  return true;
}

void FreeCellControl::ActivateOrLaunch() {
  switch (desk_.ProbeWindow(kFreeCell)) {
    case WindowResponse::NotResponding: return;  // a second FreeCell would not mend it
    case WindowResponse::Answering:
      if (desk_.ActivateWindow(kFreeCell)) return;
      break;
    case WindowResponse::None: break;
  }
  LaunchFreeCell();
}

DisplayOutcome FreeCellControl::DisplayGame(int16_t gameNumber) {
  // Every activation and key would wait for a hung FreeCell, and a failed
  // activation would start a second one.
  if (!Responding()) return DisplayOutcome::kNotResponding;
  if (!TypeDeal(gameNumber, true)) return DisplayOutcome::kNoWindow;
  const std::string title = kDealTitlePrefix + std::to_string(gameNumber);
  if (desk_.WaitForTitle(title, kDealShownWaitMs)) return DisplayOutcome::kShown;
  // The keys went astray (the user typed into the game meanwhile, or a
  // dialog of its own came up): once more from the start.
  if (!Responding()) return DisplayOutcome::kNotResponding;
  if (TypeDeal(gameNumber, false) && desk_.WaitForTitle(title, kDealShownWaitMs)) {
    return DisplayOutcome::kShown;
  }
  return DisplayOutcome::kNotShown;
}

bool FreeCellControl::TypeDeal(int16_t gameNumber, bool mayLaunch) {
  const std::string keys = kSelectAllText + std::to_string(gameNumber) + kEnter;

  // A box of FreeCell's own that the user left open (Statistics, Options)
  // holds the keyboard: keys meant for the board would land in it.
  desk_.CloseOtherDialogs();

  // A question of FreeCell's own, such as whether to resign the deal for a
  // new one: No keeps things as they are, and the deal is asked for below.
  if (desk_.ActivateDialog(kFreeCell)) desk_.SendKeystrokes(kNo);

  if (desk_.ActivateWindow(kGameOver)) {
    // Yes would deal a game of FreeCell's own choosing unless the dialog's
    // Select game box is checked, which nothing can see from here. No
    // leaves the finished board, where Select Game works as always.
    desk_.SendKeystrokes(kNo);
  } else if (desk_.ActivateWindow(kGameNumber)) {
    desk_.SendKeystrokes(keys);
    return true;
  }
  if (desk_.ActivateWindow(kFreeCellGame)) {
    RestoreIfMinimized();
    desk_.SendKeystrokes(kSelectGame);
    desk_.YieldEvents();
    // FreeCell asks first whether to resign the deal in progress; Enter
    // confirms, and then the Game Number dialog comes up.
    if (!desk_.ActivateWindow(kGameNumber)) desk_.SendKeystrokes(kEnter);
    desk_.SendKeystrokes(keys);
    return true;
  }
  if (!desk_.ActivateWindow(kFreeCell)) {
    if (!mayLaunch || LaunchFreeCell() == LaunchOutcome::kProgramEnded) return false;
    if (!desk_.ActivateWindow(kFreeCell)) return false;
  }
  RestoreIfMinimized();
  desk_.SendKeystrokes(kSelectGame);
  desk_.SendKeystrokes(keys);
  return true;
}

void FreeCellControl::RestoreIfMinimized() {
  // Restore on a maximized window would shrink it to its normal size.
  if (desk_.ActivatedWindowMinimized()) desk_.SendKeystrokes(kRestore);
}

LaunchOutcome FreeCellControl::LaunchFreeCell() {
  const std::string startedPath = data_.Header.FreeCellPath;
  if (startedWithoutWindow_) {
    // What the stored path starts is not FreeCell, or never shows it:
    // starting it again would only add copies of it.
    desk_.ShowMessage(startedPath + kNoWindowMessage, MessageStyle::Exclamation, kNoWindowTitle);
  } else if (desk_.StartProgram(startedPath)) {
    WaitForWindowOfStart();
    return LaunchOutcome::kStarted;
  }

  if (desk_.ShowMessage(kSearchPrompt, MessageStyle::OkCancel, kSearchPromptTitle) ==
      MessageResult::Cancel) {
    endProgram_();
    return LaunchOutcome::kProgramEnded;
  }

  searchView_.Show();
  desk_.YieldEvents();
  // The search selects every drive; the data file lives in the working
  // directory, so that must be where it was before.
  const std::string workingDirectory = desk_.CurrentDirectory();
  std::string directory = search_.FindFile(kFreeCellProgramFile);
  if (!workingDirectory.empty()) {
    desk_.SelectDrive(workingDirectory.front());
    desk_.ChangeDirectory(workingDirectory);
  }
  searchView_.Close();

  // The same program again would show no FreeCell window this time either.
  if (directory.empty() ||
      (startedWithoutWindow_ && SamePath(directory + kFreeCellProgramFile, startedPath))) {
    desk_.ShowMessage(kNotFoundMessage, MessageStyle::Ok, kNotFoundTitle);
    endProgram_();
    return LaunchOutcome::kProgramEnded;
  }
  data_.Header.FreeCellPath = directory + kFreeCellProgramFile;
  saveData_();
  if (desk_.StartProgram(data_.Header.FreeCellPath)) WaitForWindowOfStart();
  return LaunchOutcome::kFoundAndStarted;
}

void FreeCellControl::WaitForWindowOfStart() {
  startedWithoutWindow_ = !desk_.WaitForWindow(kFreeCell, kStartWindowWaitMs);
}

}  // namespace dlm
