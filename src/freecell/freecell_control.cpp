#include "freecell/freecell_control.h"

#include <utility>

#include "data/data_model.h"
#include "desk/desk_services.h"
#include "freecell/search_view.h"

namespace dlm {
namespace {

constexpr char kProgramFileName[] = "freecell.exe";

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

// FreeCell's windows, by the title text that activates them.
constexpr char kGameOver[] = "Game Over";
constexpr char kGameNumber[] = "Game Number";
constexpr char kFreeCellGame[] = "FreeCell Game";
constexpr char kFreeCell[] = "FreeCell";

constexpr char kEnter[] = "{ENTER}";
constexpr char kRestore[] = "% R";
constexpr char kSelectGame[] = "{F3}";

}  // namespace

FreeCellControl::FreeCellControl(DeskServices& desk, AppData& data, SearchView& searchView,
                                 std::function<void()> saveData, std::function<void()> endProgram,
                                 DriveSearch::Clock clock)
    : desk_(desk),
      data_(data),
      searchView_(searchView),
      saveData_(std::move(saveData)),
      endProgram_(std::move(endProgram)),
      search_(desk, searchView, std::move(clock)) {}

void FreeCellControl::DisplayGame(int16_t gameNumber) {
  const std::string keys = std::to_string(gameNumber) + kEnter;

  if (desk_.ActivateWindow(kGameOver)) {
    desk_.SendKeystrokes(kEnter);
    desk_.SendKeystrokes(keys);
    return;
  }
  if (desk_.ActivateWindow(kGameNumber)) {
    desk_.SendKeystrokes(keys);
    return;
  }
  if (desk_.ActivateWindow(kFreeCellGame)) {
    desk_.SendKeystrokes(kRestore);
    desk_.SendKeystrokes(kSelectGame);
    desk_.YieldEvents();
    // FreeCell asks first whether to resign the deal in progress; Enter
    // confirms, and then the Game Number dialog comes up.
    if (!desk_.ActivateWindow(kGameNumber)) desk_.SendKeystrokes(kEnter);
    desk_.SendKeystrokes(keys);
    return;
  }
  if (!desk_.ActivateWindow(kFreeCell)) {
    if (LaunchFreeCell() == LaunchOutcome::kProgramEnded) return;
    if (!desk_.ActivateWindow(kFreeCell)) return;
  }
  desk_.SendKeystrokes(kRestore);
  desk_.SendKeystrokes(kSelectGame);
  desk_.SendKeystrokes(keys);
}

LaunchOutcome FreeCellControl::LaunchFreeCell() {
  if (desk_.StartProgram(data_.Header.FreeCellPath)) return LaunchOutcome::kStarted;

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
  std::string directory = search_.FindFile(kProgramFileName);
  if (!workingDirectory.empty()) {
    desk_.SelectDrive(workingDirectory.front());
    desk_.ChangeDirectory(workingDirectory);
  }
  searchView_.Close();

  if (directory.empty()) {
    desk_.ShowMessage(kNotFoundMessage, MessageStyle::Ok, kNotFoundTitle);
    endProgram_();
    return LaunchOutcome::kProgramEnded;
  }
  data_.Header.FreeCellPath = directory + kProgramFileName;
  saveData_();
  desk_.StartProgram(data_.Header.FreeCellPath);
  return LaunchOutcome::kFoundAndStarted;
}

}  // namespace dlm
