// DisplayGame and LaunchFreeCell against the fake desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/data_model.h"
#include "desk_fake.h"
#include "freecell/freecell_control.h"
#include "freecell_fake.h"
#include "search_view_fake.h"

namespace dlm::test {
namespace {

using Lines = std::vector<std::string>;

// Fixture for tests that drive one FreeCellControl through the fake desktop. A test sets up
// windows, files and key reactions on `desk`, makes the call, then reads the outcome, the typed
// keys and the journal. Members are initialised in the order declared, so `control` must stay
// below the objects it is built from.
class FreeCellControlTest : public ::testing::Test {
 protected:
  FakeDesk desk;
  AppData data;
  FakeSearchView view{desk};
  int saves = 0;
  int ends = 0;
  FreeCellControl control{desk,
                          data,
                          view,
                          [this] {
                            // The callback writes to the desktop's own journal, so a test can
                            // check that saving comes before or after a desktop call.
                            ++saves;
                            desk.journal.push_back("SaveData");
                          },
                          [this] {
                            // Nothing really ends here: the call returns to `control`, so tests
                            // can check that no further step follows "EndProgram".
                            ++ends;
                            desk.journal.push_back("EndProgram");
                          },
                          [this] { return desk.Clock(); }};

  // Windows listed front first.
  void OpenWindows(const Lines& frontFirst) {
    // OpenWindow puts each window in front of the earlier ones, so the list is walked backwards:
    // for {A, B}, B opens first and A ends up in front. None takes the focus.
    for (auto it = frontFirst.rbegin(); it != frontFirst.rend(); ++it) desk.OpenWindow(*it);
  }
  // The journal's lines from the first one equal to `from`, up to the check
  // of FreeCell's title that follows the typing.
  Lines JournalFrom(const std::string& from) const {
    // When `from` is not in the journal, both searches stop at the end and the result is empty.
    // Comparing it with expected lines then fails, but back() must not be called on it.
    auto it = std::find(desk.journal.begin(), desk.journal.end(), from);
    // The search starts at `from`, so an earlier title check does not cut the range short. Without
    // a later check the range runs to the journal's end.
    auto check = std::find_if(it, desk.journal.end(), IsTitleCheck);
    return Lines(it, check);
  }
  // What one pass over the stages did, before FreeCell's title is checked.
  Lines FirstPass() const {
    // Counts from the journal's very beginning, so a test that makes several calls must clear the
    // journal before each one.
    return Lines(desk.journal.begin(),
                 std::find_if(desk.journal.begin(), desk.journal.end(), IsTitleCheck));
  }
  // Matches lines such as "WaitForTitle FreeCell Game #13 3000 ms -> shown" whatever the deal or
  // result. "WaitForWindow" lines do not match, so the wait after a program start stays in the
  // ranges.
  static bool IsTitleCheck(const std::string& line) { return line.starts_with("WaitForTitle "); }
  // FreeCell's answer to a deal typed into its Game Number box: the box
  // closes and the main window's title names the deal.
  void DealOnEnter(const std::string& window, const std::string& keys) {
    // Twelve and seven characters long: of the 21 in "{HOME}+{END}57{ENTER}", the two from
    // position 12 are the deal, "57".
    constexpr std::string_view kSelectAll = "{HOME}+{END}", kEnter = "{ENTER}";
    // Handlers pass on whatever is typed, so keys such as "{F3}" or a lone "{ENTER}", and a deal
    // typed into another window, must fall through without effect.
    if (window != "Game Number" || !keys.starts_with(kSelectAll) || !keys.ends_with(kEnter)) return;
    desk.CloseWindow("Game Number");
    // Walks a copy, because closing a window changes `desk.windows` during the loop.
    for (const std::string& title : Lines(desk.windows)) {
      if (title.starts_with("FreeCell")) desk.CloseWindow(title);
    }
    // The text is used as typed, so "-1" gives "FreeCell Game #-1". The new window takes the
    // focus.
    desk.OpenWindow(
        "FreeCell Game #" +
            keys.substr(kSelectAll.size(), keys.size() - kSelectAll.size() - kEnter.size()),
        true);
  }
  // Index of the first equal line, for comparing the order of two events. A missing line is
  // reported as a failure but does not stop the test; the journal's size is returned then.
  std::ptrdiff_t Position(const std::string& line) const {
    auto it = std::find(desk.journal.begin(), desk.journal.end(), line);
    EXPECT_NE(it, desk.journal.end()) << "no journal line " << line;
    return it - desk.journal.begin();
  }
  bool Journaled(const std::string& line) const {
    return std::find(desk.journal.begin(), desk.journal.end(), line) != desk.journal.end();
  }
};

// Compared as a whole with the message shown, so the line breaks and the space before one of them
// count too.
const char kSearchPrompt[] =
    "About to search for FreeCell executable file.\r\r"
    "This may take a few minutes.\rPlease be patient.\r\r"
    "This is a one-time process unless you move \r"
    "the FreeCell executable file to a new\r"
    "location or corrupt the DLM100.bin file.\r\r"
    "Please press OK to start search or Cancel\r"
    "to skip search and close Dealminder.\r";
const char kNotFound[] = "FreeCell executable file not found.\rDealminder will close.";

// ---- DisplayGame: which of FreeCell's windows is used, and what is typed ----

struct StageCase {
  // Printed through SCOPED_TRACE, so a failure in the loop names its case.
  const char* name;
  Lines windows;  // front first
  Lines journal;  // for deal 57
};

// Each journal shows the stages in the order tried: an open question, Game Over, Game Number, a
// window with a deal, then plain FreeCell. The "failed" lines matter as much as the hits, since
// they show which stages were tried first. No key handler is set, so windows never react: after
// {F3} no box opens, and the later keys go to the window that is still active.
const StageCase kStageCases[] = {
    {"GameOverBeatsGameNumberInFront",
     {"Game Number", "Game Over", "FreeCell Game #12", "Dealminder"},
     {"ActivateDialog FreeCell -> failed", "ActivateWindow Game Over -> Game Over",
      "SendKeystrokes Game Over: n", "ActivateWindow FreeCell Game -> FreeCell Game #12",
      "SendKeystrokes FreeCell Game #12: {F3}", "YieldEvents",
      "ActivateWindow Game Number -> Game Number",
      "SendKeystrokes Game Number: {HOME}+{END}57{ENTER}"}},
    {"GameNumberBeatsTheMainWindow",
     {"FreeCell Game #12", "Game Number"},
     {"ActivateDialog FreeCell -> failed", "ActivateWindow Game Over -> failed",
      "ActivateWindow Game Number -> Game Number",
      "SendKeystrokes Game Number: {HOME}+{END}57{ENTER}"}},
    {"GameNumberBeforeAnyDeal",
     {"FreeCell", "Game Number"},
     {"ActivateDialog FreeCell -> failed", "ActivateWindow Game Over -> failed",
      "ActivateWindow Game Number -> Game Number",
      "SendKeystrokes Game Number: {HOME}+{END}57{ENTER}"}},
    {"DealShownAndNoDialogAfterF3",
     {"Dealminder", "FreeCell Game #12"},
     {"ActivateDialog FreeCell -> failed", "ActivateWindow Game Over -> failed",
      "ActivateWindow Game Number -> failed", "ActivateWindow FreeCell Game -> FreeCell Game #12",
      "SendKeystrokes FreeCell Game #12: {F3}", "YieldEvents",
      "ActivateWindow Game Number -> failed", "SendKeystrokes FreeCell Game #12: {ENTER}",
      "SendKeystrokes FreeCell Game #12: {HOME}+{END}57{ENTER}"}},
    {"FreeCellGameBeatsPlainFreeCellInFront",
     {"FreeCell", "FreeCell Game #3"},
     {"ActivateDialog FreeCell -> failed", "ActivateWindow Game Over -> failed",
      "ActivateWindow Game Number -> failed", "ActivateWindow FreeCell Game -> FreeCell Game #3",
      "SendKeystrokes FreeCell Game #3: {F3}", "YieldEvents",
      "ActivateWindow Game Number -> failed", "SendKeystrokes FreeCell Game #3: {ENTER}",
      "SendKeystrokes FreeCell Game #3: {HOME}+{END}57{ENTER}"}},
    {"NoDealYet",
     {"FreeCell", "Dealminder"},
     {"ActivateDialog FreeCell -> failed", "ActivateWindow Game Over -> failed",
      "ActivateWindow Game Number -> failed", "ActivateWindow FreeCell Game -> failed",
      "ActivateWindow FreeCell -> FreeCell", "SendKeystrokes FreeCell: {F3}",
      "SendKeystrokes FreeCell: {HOME}+{END}57{ENTER}"}},
    {"MainWindowFoundByTheBeginningOfItsTitle",
     {"FreeCell Solitaire"},
     {"ActivateDialog FreeCell -> failed", "ActivateWindow Game Over -> failed",
      "ActivateWindow Game Number -> failed", "ActivateWindow FreeCell Game -> failed",
      "ActivateWindow FreeCell -> FreeCell Solitaire", "SendKeystrokes FreeCell Solitaire: {F3}",
      "SendKeystrokes FreeCell Solitaire: {HOME}+{END}57{ENTER}"}},
};

// One desk and one control serve the whole table, so windows and journal are emptied per case.
TEST_F(FreeCellControlTest, DisplayGameUsesTheFirstStageWhoseWindowExists) {
  for (const StageCase& c : kStageCases) {
    SCOPED_TRACE(c.name);
    desk.windows.clear();
    desk.journal.clear();
    OpenWindows(c.windows);
    control.DisplayGame(57);
    // No title ever names deal 57 here, so the stages run a second time; only the first pass is
    // compared.
    EXPECT_EQ(FirstPass(), c.journal);
    // Neither pass may start a program while one of these windows exists.
    EXPECT_TRUE(desk.starts.empty());
  }
}

// The deal is a signed 16-bit number. The cases include the negative deals -1 and -2, whose minus
// sign must be typed as well.
TEST_F(FreeCellControlTest, DisplayGameTypesTheDealAsDecimalDigitsAndEnter) {
  const struct {
    int16_t deal;
    const char* keys;
  } cases[] = {{1, "{HOME}+{END}1{ENTER}"},
               {57, "{HOME}+{END}57{ENTER}"},
               {32000, "{HOME}+{END}32000{ENTER}"},
               {-1, "{HOME}+{END}-1{ENTER}"},
               {-2, "{HOME}+{END}-2{ENTER}"}};
  desk.onKeys = [this](const std::string& window, const std::string& keys) {
    DealOnEnter(window, keys);
  };
  for (const auto& c : cases) {
    desk.typed.clear();
    // Opened anew for each case, because the previous deal closed the box. The main window left
    // from that deal does not matter: the Game Number stage comes before it.
    desk.OpenWindow("Game Number", true);
    EXPECT_EQ(control.DisplayGame(c.deal), DisplayOutcome::kShown) << c.deal;
    // The exact list also proves that one pass was enough; a second would have added another
    // entry.
    EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"Game Number", c.keys}})) << c.deal;
  }
}

// During a deal FreeCell asks first whether to resign it; the dialog shows
// only once FreeCell has run its events, so the test for the Game Number
// dialog must come after the yield.
TEST_F(FreeCellControlTest, DealInProgressAnswersTheResignQuestionThenTypesTheDeal) {
  // Path of the keys: {F3} goes to the game; the yield opens the question, which takes the focus;
  // Game Number is not found, so {ENTER} goes to the question; that opens Game Number, which gets
  // the digits.
  desk.OpenWindow("FreeCell Game #12", true);
  desk.onKeys = [this](const std::string& window, const std::string& keys) {
    if (window == "FreeCell Game #12" && keys == "{F3}") {
      // Deferred, so the question exists only after YieldEvents. Until then the game window stays
      // active.
      desk.Defer([this] { desk.OpenWindow("FreeCell", true); });
    } else if (window == "FreeCell" && keys == "{ENTER}") {
      desk.CloseWindow("FreeCell");
      desk.OpenWindow("Game Number", true);
    }
    // Called for each set of keys, but reacts only to the full deal text in the Game Number box.
    DealOnEnter(window, keys);
  };
  control.DisplayGame(312);
  EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"FreeCell Game #12", "{F3}"},
                                                      {"FreeCell", "{ENTER}"},
                                                      {"Game Number", "{HOME}+{END}312{ENTER}"}}));
}

TEST_F(FreeCellControlTest, DealWonWithoutQuestionGoesStraightToTheGameNumberDialog) {
  desk.OpenWindow("FreeCell Game #12", true);
  desk.onKeys = [this](const std::string& window, const std::string& keys) {
    // Here the yield opens the number box itself, with no question before it.
    if (keys == "{F3}") desk.Defer([this] { desk.OpenWindow("Game Number", true); });
    DealOnEnter(window, keys);
  };
  control.DisplayGame(312);
  // No {ENTER} stands between {F3} and the deal: since Game Number is found after the yield, there
  // is no question to answer.
  EXPECT_EQ(JournalFrom("SendKeystrokes FreeCell Game #12: {F3}"),
            (Lines{"SendKeystrokes FreeCell Game #12: {F3}", "YieldEvents",
                   "ActivateWindow Game Number -> Game Number",
                   "SendKeystrokes Game Number: {HOME}+{END}312{ENTER}"}));
}

TEST_F(FreeCellControlTest, PlainFreeCellWindowGetsTheDealAtOnceWithoutWaiting) {
  desk.OpenWindow("FreeCell", true);
  desk.onKeys = [this](const std::string& window, const std::string& keys) {
    // Nothing yields between {F3} and the digits, so this box is not open yet when the digits are
    // typed; they go to the plain window.
    if (keys == "{F3}") desk.Defer([this] { desk.OpenWindow("Game Number", true); });
    DealOnEnter(window, keys);
  };
  control.DisplayGame(9);
  EXPECT_EQ(
      JournalFrom("SendKeystrokes FreeCell: {F3}"),
      (Lines{"SendKeystrokes FreeCell: {F3}", "SendKeystrokes FreeCell: {HOME}+{END}9{ENTER}"}));
  // Holds for the second pass too: the wait for the title runs the deferred opening, so that pass
  // finds Game Number at its own stage and needs no yield.
  EXPECT_EQ(desk.yields, 0);
}

// ---- DisplayGame with no FreeCell window: it is started first ----

TEST_F(FreeCellControlTest, NoWindowStartsFreeCellAndShowsTheDealInIt) {
  // Spelled differently from the stored path "c:\windows\freecell.exe" on purpose: the fake file
  // system ignores case, and the journal keeps the path as the caller gave it.
  desk.AddFile("C:\\Windows\\FREECELL.EXE");
  // Opens the window within StartProgram, so the wait that follows finds it at its first look.
  desk.onStart = [this](const std::string&) { desk.OpenWindow("FreeCell", true); };
  control.DisplayGame(57);
  // Compared from the start onwards, which leaves out the failed stages before it. After the start
  // only the plain FreeCell window is tried, not the whole list of stages.
  EXPECT_EQ(
      JournalFrom("StartProgram c:\\windows\\freecell.exe -> ok"),
      (Lines{"StartProgram c:\\windows\\freecell.exe -> ok",
             "WaitForWindow FreeCell 10000 ms -> found", "ActivateWindow FreeCell -> FreeCell",
             "SendKeystrokes FreeCell: {F3}", "SendKeystrokes FreeCell: {HOME}+{END}57{ENTER}"}));
  EXPECT_TRUE(desk.messages.empty());
}

TEST_F(FreeCellControlTest, FreeCellStartedButItsWindowNotUpYetGetsNoKeys) {
  // The program can be started, but without an `onStart` handler no window ever comes.
  desk.AddFile("C:\\Windows\\freecell.exe");
  control.DisplayGame(57);
  EXPECT_EQ(
      JournalFrom("StartProgram c:\\windows\\freecell.exe -> ok"),
      (Lines{"StartProgram c:\\windows\\freecell.exe -> ok",
             "WaitForWindow FreeCell 10000 ms -> none", "ActivateWindow FreeCell -> failed"}));
  // Typing without an activated FreeCell window would send the keys to whatever else is active.
  EXPECT_TRUE(desk.typed.empty());
}

TEST_F(FreeCellControlTest, NoWindowAndFreeCellFoundBySearchShowsTheDeal) {
  desk.AddDrive('D');
  // The default stored path names no file, so the start fails and the search is offered. No answer
  // is queued, so the default OK lets it run.
  desk.AddFile("D:\\Games\\freecell.exe");
  FakeFreeCell freeCell(desk);
  EXPECT_EQ(control.DisplayGame(57), DisplayOutcome::kShown);
  EXPECT_EQ(data.Header.FreeCellPath, "D:\\Games\\freecell.exe");
  EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"FreeCell", "{F3}"},
                                                      {"Game Number", "{HOME}+{END}57{ENTER}"}}));
}

TEST_F(FreeCellControlTest, NoWindowAndProgramEndedDoesNothingMore) {
  // Two ways to reach the end of the program: Cancel at the search prompt, or OK followed by a
  // search through an empty drive.
  const struct {
    const char* name;
    MessageResult promptAnswer;
  } cases[] = {{"SearchCancelled", MessageResult::Cancel}, {"NothingFound", MessageResult::Ok}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desk.journal.clear();
    // Answers the search prompt only. In the second case the closing "not found" message gets the
    // default OK.
    desk.messageAnswers = {c.promptAnswer};
    control.DisplayGame(57);
    // Being the last line shows that DisplayGame stops as soon as the launch reports the program's
    // end, without trying to activate a window.
    EXPECT_EQ(desk.journal.back(), "EndProgram");
    EXPECT_TRUE(desk.typed.empty());
  }
}

// ---- LaunchFreeCell ----

TEST_F(FreeCellControlTest, LaunchStartsFromTheStoredPathWithoutAsking) {
  desk.AddFile("C:\\Windows\\freecell.exe");
  EXPECT_EQ(control.LaunchFreeCell(), LaunchOutcome::kStarted);
  // The whole journal: no message, no search and no save. The outcome is kStarted although no
  // window was found, so it speaks of the program start alone.
  EXPECT_EQ(desk.journal, (Lines{"StartProgram c:\\windows\\freecell.exe -> ok",
                                 "WaitForWindow FreeCell 10000 ms -> none"}));
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(view.shows, 0);
}

TEST_F(FreeCellControlTest, LaunchAsksBeforeSearchingAndCancelEndsWithoutSaving) {
  desk.AddFile("C:\\Games\\freecell.exe");  // would be found
  desk.messageAnswers = {MessageResult::Cancel};
  // The file in C:\Games proves that Cancel, not an empty search, ended the program.
  EXPECT_EQ(control.LaunchFreeCell(), LaunchOutcome::kProgramEnded);
  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].text, kSearchPrompt);
  EXPECT_EQ(desk.messages[0].style, MessageStyle::OkCancel);
  EXPECT_EQ(desk.messages[0].title, "Search for FreeCell");
  EXPECT_EQ(desk.journal, (Lines{"StartProgram c:\\windows\\freecell.exe -> failed",
                                 "ShowMessage Search for FreeCell", "EndProgram"}));
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(data.Header.FreeCellPath, "c:\\windows\\freecell.exe");
}

TEST_F(FreeCellControlTest, LaunchStoresSavesAndStartsThePathFound) {
  // C: is searched before D:, so the hidden file on C: is met first and must be passed over for
  // the search to reach D:.
  desk.AddDrive('D');
  desk.AddFile("D:\\Games\\Cards\\FreeCell.exe");
  desk.AddFile("C:\\Old\\freecell.exe", FakeDesk::kHidden);
  data.Header.FreeCellPath = "C:\\Old\\freecell.exe";
  desk.failingPrograms = {data.Header.FreeCellPath};  // there, but no longer a program
  EXPECT_EQ(control.LaunchFreeCell(), LaunchOutcome::kFoundAndStarted);

  // Directories keep the spelling of the tree, but the file name is the one searched for:
  // "FreeCell.exe" on the drive is stored as "freecell.exe".
  EXPECT_EQ(data.Header.FreeCellPath, "D:\\Games\\Cards\\freecell.exe");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(ends, 0);
  // `starts` records failed attempts too, so the old path comes first.
  EXPECT_EQ(desk.starts, (Lines{"C:\\Old\\freecell.exe", "D:\\Games\\Cards\\freecell.exe"}));
  // The window is up and painted before the search, gone before the path is stored.
  EXPECT_EQ(JournalFrom("View.Show").at(1), "YieldEvents");
  // The user agrees before the window appears, and C:'s root is listed only after it is up.
  EXPECT_LT(Position("ShowMessage Search for FreeCell"), Position("View.Show"));
  EXPECT_LT(Position("View.Show"), Position("ListDirectory C:\\ All"));
  EXPECT_LT(Position("ListDirectory D:\\Games\\Cards\\ All"), Position("View.Close"));
  EXPECT_EQ(JournalFrom("View.Close").back(), "WaitForWindow FreeCell 10000 ms -> none");
  // The line before the last one; with the check above it, this fixes the final two steps as
  // start, then wait.
  EXPECT_EQ(*(JournalFrom("View.Close").rbegin() + 1),
            "StartProgram D:\\Games\\Cards\\freecell.exe -> ok");
  // The path is saved before the start, so it is on file even if that start goes wrong.
  EXPECT_LT(Position("SaveData"), Position("StartProgram D:\\Games\\Cards\\freecell.exe -> ok"));
  EXPECT_EQ(view.shows, 1);
  EXPECT_EQ(view.closes, 1);
}

TEST_F(FreeCellControlTest, LaunchFindsFreeCellInADriveRoot) {
  desk.AddDrive('E');
  desk.AddFile("E:\\freecell.exe");
  EXPECT_EQ(control.LaunchFreeCell(), LaunchOutcome::kFoundAndStarted);
  // A root already ends in a backslash, so joining it with the name must not add a second one.
  EXPECT_EQ(data.Header.FreeCellPath, "E:\\freecell.exe");
}

TEST_F(FreeCellControlTest, LaunchWithNothingFoundTellsTheUserAndEnds) {
  // A hidden freecell.exe does not count as found, so this drive is as good as empty for the
  // search.
  desk.AddFile("C:\\Games\\freecell.exe", FakeDesk::kHidden);
  EXPECT_EQ(control.LaunchFreeCell(), LaunchOutcome::kProgramEnded);
  // The search prompt, answered with the default OK, and then the closing message.
  ASSERT_EQ(desk.messages.size(), 2u);
  EXPECT_EQ(desk.messages[1].text, kNotFound);
  EXPECT_EQ(desk.messages[1].style, MessageStyle::Ok);
  EXPECT_EQ(desk.messages[1].title, "FreeCell not Found");
  EXPECT_EQ(JournalFrom("View.Close"),
            (Lines{"View.Close", "ShowMessage FreeCell not Found", "EndProgram"}));
  EXPECT_EQ(saves, 0);
  // The one start is the failed attempt at the stored path; the hidden file was not tried.
  EXPECT_EQ(desk.starts.size(), 1u);
}

// Handlers run during the search's yields and may move the working
// directory; the data file must be written where it was read.
TEST_F(FreeCellControlTest, LaunchPutsTheWorkingDirectoryBack) {
  const struct {
    const char* name;
    bool present;
  } cases[] = {{"Found", true}, {"NotFound", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new desktop per case, because the tree, the drive and the working directories would
    // otherwise carry over.
    FakeDesk fresh;
    FakeSearchView freshView{fresh};
    AppData freshData;
    FreeCellControl freshControl{fresh, freshData, freshView,
                                 [] {}, [] {},     [&] { return fresh.Clock(); }};
    fresh.AddDrive('D');
    fresh.AddDirectory("C:\\Other\\Deeper");
    fresh.AddDirectory("D:\\Data\\Player");
    if (c.present) fresh.AddFile("D:\\Data\\Player\\Sub\\freecell.exe");
    ASSERT_TRUE(fresh.SelectDrive('D'));
    fresh.ChangeDirectory("D:\\Data\\Player");
    // Leaves C: selected in C:\Other\Deeper, with D: at its root. Putting back only the directory
    // would leave C: current; putting back only the drive would end in "D:\". So both steps are
    // needed.
    fresh.onYield = [&] {
      // The yield that paints the search window comes before a path is shown; the directory is
      // moved only once the search is under way.
      if (freshView.paths.empty()) return;  // not searching yet
      fresh.SelectDrive('C');
      fresh.ChangeDirectory("C:\\Other\\Deeper");
      fresh.ChangeDirectory("D:\\");
    };
    freshControl.LaunchFreeCell();
    EXPECT_EQ(fresh.CurrentDirectory(), "D:\\Data\\Player");
  }
}

// ---- FreeCell in states of its own ----

TEST_F(FreeCellControlTest, AQuestionLeftOpenInFreeCellIsAnsweredNoFirst) {
  desk.OpenWindow("FreeCell Game #12");
  desk.OpenWindow("FreeCell", true);  // "Do you want to resign this game?" after F2
  // Marks the front window as a dialog box. Without this entry, "FreeCell" would be taken for a
  // main window that has no deal, as in the tests above.
  desk.dialogs = {"FreeCell"};
  desk.onKeys = [this](const std::string& window, const std::string& keys) {
    // The answer only closes the question. The main window behind it is then activated and gets
    // {F3} as usual.
    if (window == "FreeCell" && keys == "n") desk.CloseWindow("FreeCell");
    if (keys == "{F3}") desk.Defer([this] { desk.OpenWindow("Game Number", true); });
    DealOnEnter(window, keys);
  };
  control.DisplayGame(57);
  EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"FreeCell", "n"},
                                                      {"FreeCell Game #12", "{F3}"},
                                                      {"Game Number", "{HOME}+{END}57{ENTER}"}}));
}

TEST_F(FreeCellControlTest, AHungFreeCellGetsNothingUntilItRespondsAgain) {
  desk.OpenWindow("FreeCell Game #12", true);
  desk.hungWindows = {"FreeCell Game #12"};
  // Asks for deals 13, 14 and 15 in turn; none of them may be kept for later.
  for (int click = 0; click < 3; ++click) {
    EXPECT_EQ(control.DisplayGame(static_cast<int16_t>(13 + click)),
              DisplayOutcome::kNotResponding);
  }
  EXPECT_FALSE(control.Responding());
  EXPECT_TRUE(desk.typed.empty());
  EXPECT_TRUE(desk.starts.empty());
  // The window is probed before it is activated, so a hung one is not even brought to the front.
  EXPECT_TRUE(desk.activations.empty());
  // Telling the user is the main window's business: no modal box here.
  EXPECT_TRUE(desk.messages.empty());

  // Responding again, it shows the deal asked for then.
  desk.hungWindows.clear();
  desk.onKeys = [this](const std::string& window, const std::string& keys) {
    if (keys == "{F3}") desk.Defer([this] { desk.OpenWindow("Game Number", true); });
    DealOnEnter(window, keys);
  };
  EXPECT_TRUE(control.Responding());
  // Only deal 16 is typed, not the three refused earlier.
  EXPECT_EQ(control.DisplayGame(16), DisplayOutcome::kShown);
  EXPECT_EQ(desk.typed.back(), (FakeDesk::Typed{"Game Number", "{HOME}+{END}16{ENTER}"}));
}

// FreeCell's own windows are told from other windows by their whole title.
TEST(FreeCellTitles, OnlyTheFormsFreeCellShowsAreItsWindows) {
  // The number after "#" may have a minus sign but no leading zero: "#07" and "#0" fail. Seven
  // digits pass, eight do not. The other titles must match exactly, including case, so "Game
  // Overview" fails although it begins with "Game Over".
  const struct {
    const char* title;
    bool freeCells;
  } cases[] = {
      {"FreeCell Game #1", true},
      {"FreeCell Game #617", true},
      {"FreeCell Game #32000", true},
      {"FreeCell Game #1000000", true},
      {"FreeCell Game #-1", true},
      {"FreeCell", true},
      {"Game Number", true},
      {"Game Over", true},
      {"FreeCell Game plan.txt - Notepad", false},
      {"FreeCell Game 617 solution - Browser", false},
      {"FreeCell Game #617 solution", false},
      {"FreeCell Game #", false},
      {"FreeCell Game #0", false},
      {"FreeCell Game #07", false},
      {"FreeCell Game #-", false},
      {"FreeCell Game #12345678", false},
      {"FreeCell Game", false},
      {"FreeCell Statistics", false},
      {"FreeCell Options", false},
      {"FreeCell not Found", false},
      {"Game Number 5", false},
      {"Game Overview", false},
      {"freecell", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // The quotes make the empty title visible in a failure message.
    EXPECT_EQ(IsFreeCellTitle(c.title), c.freeCells) << '"' << c.title << '"';
  }
}

// A maximized FreeCell keeps its size; only a minimized one is restored.
TEST_F(FreeCellControlTest, OnlyAMinimizedFreeCellIsRestoredBeforeF3) {
  // Both kinds of main window are tried, as each has its own stage.
  for (const char* title : {"FreeCell Game #12", "FreeCell"}) {
    for (bool minimized : {false, true}) {
      SCOPED_TRACE(std::string(title) + (minimized ? ", minimized" : ", not minimized"));
      desk.windows.clear();
      desk.typed.clear();
      desk.OpenWindow(title, true);
      // Set only for the second round of each title; typing "% R" takes the window out of the set
      // again.
      if (minimized) desk.minimizedWindows = {title};
      desk.onKeys = [this](const std::string& window, const std::string& keys) {
        if (keys == "{F3}") desk.Defer([this] { desk.OpenWindow("Game Number", true); });
        DealOnEnter(window, keys);
      };
      control.DisplayGame(57);
      // Stops the test here, since front() on an empty list is undefined.
      ASSERT_FALSE(desk.typed.empty());
      // The restore must come before {F3}: it is the first thing typed, or it is not typed at all.
      EXPECT_EQ(desk.typed.front(), (FakeDesk::Typed{title, minimized ? "% R" : "{F3}"}));
      // Counted over the whole call, so a second restore in a later pass would show as well.
      EXPECT_EQ(std::count(desk.typed.begin(), desk.typed.end(), FakeDesk::Typed{title, "% R"}),
                minimized ? 1 : 0);
    }
  }
}

// FreeCell's Statistics or Options box left open would take the keys: it is
// closed, as its Cancel does, before anything is activated or typed.
TEST_F(FreeCellControlTest, AnOtherDialogOfFreeCellIsClosedBeforeTheDeal) {
  desk.OpenWindow("FreeCell Game #12");
  desk.OpenWindow("FreeCell Options", true);
  // Without this entry CloseOtherDialogs would not know the box, and it would stay in front with
  // the focus.
  desk.otherDialogs = {"FreeCell Options"};
  desk.onKeys = [this](const std::string& window, const std::string& keys) {
    if (keys == "{F3}") desk.Defer([this] { desk.OpenWindow("Game Number", true); });
    DealOnEnter(window, keys);
  };
  control.DisplayGame(57);
  ASSERT_FALSE(desk.journal.empty());
  // First in the journal, so no stage was tried and no key typed before the box was closed.
  EXPECT_EQ(desk.journal.front(), "CloseOtherDialogs -> FreeCell Options");
  EXPECT_FALSE(desk.HasWindow("FreeCell Options"));
  EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"FreeCell Game #12", "{F3}"},
                                                      {"Game Number", "{HOME}+{END}57{ENTER}"}}));
}

TEST_F(FreeCellControlTest, ActivateOrLaunchStartsNoSecondFreeCellBesideAHungOne) {
  // The file is there so that a start would work; an empty `starts` then means that none was
  // tried.
  desk.AddFile("C:\\Windows\\freecell.exe");
  desk.OpenWindow("FreeCell Game #12");
  desk.hungWindows = {"FreeCell Game #12"};
  control.ActivateOrLaunch();
  EXPECT_TRUE(desk.starts.empty());
  desk.hungWindows.clear();
  control.ActivateOrLaunch();
  EXPECT_TRUE(desk.starts.empty());
  // The window was opened without focus, so it can be active only because ActivateOrLaunch
  // activated it.
  EXPECT_EQ(desk.activeWindow, "FreeCell Game #12");
  desk.CloseWindow("FreeCell Game #12");
  control.ActivateOrLaunch();
  // With no window left, hung or otherwise, the same call starts the program.
  EXPECT_EQ(desk.starts.size(), 1u);
}

// A stored path that starts some other program: no FreeCell window comes.
class StoredPathWithoutFreeCellTest : public FreeCellControlTest {
 protected:
  // Brings `control` to the point where the stored program was started but showed no window. The
  // control remembers this, so the test must go on with the same object. A failing ASSERT leaves
  // only this helper, not the test that called it.
  void StartOther(const std::string& path) {
    data.Header.FreeCellPath = path;
    desk.AddFile(path);
    control.DisplayGame(57);  // starts it; no window to type into
    ASSERT_EQ(desk.starts, (Lines{path}));
    ASSERT_TRUE(desk.messages.empty());
  }
};

TEST_F(StoredPathWithoutFreeCellTest, IsStartedOnceAndTheSearchIsOffered) {
  StartOther("C:\\Tools\\other.exe");
  // OK closes the notice that no window appeared; Cancel declines the search offered next.
  desk.messageAnswers = {MessageResult::Ok, MessageResult::Cancel};
  control.DisplayGame(58);
  // Still the one start from StartOther: the second call does not try the stored path again.
  EXPECT_EQ(desk.starts.size(), 1u);
  ASSERT_EQ(desk.messages.size(), 2u);
  EXPECT_EQ(desk.messages[0].title, "No FreeCell Window");
  EXPECT_EQ(desk.messages[0].text,
            "C:\\Tools\\other.exe\rwas started, but no FreeCell window appeared.\r"
            "Dealminder has left that program running.");
  EXPECT_EQ(desk.messages[1].text, kSearchPrompt);
  EXPECT_EQ(ends, 1);
}

TEST_F(StoredPathWithoutFreeCellTest, TheSearchFindsFreeCellAndShowsTheDeal) {
  StartOther("C:\\Tools\\other.exe");
  desk.AddFile("C:\\Games\\freecell.exe");
  // Set after StartOther, so the first program opens nothing. Both boxes get the default OK, which
  // lets the search run.
  desk.onStart = [this](const std::string& path) {
    if (path.ends_with("freecell.exe")) desk.OpenWindow("FreeCell", true);
  };
  control.DisplayGame(58);
  EXPECT_EQ(desk.starts, (Lines{"C:\\Tools\\other.exe", "C:\\Games\\freecell.exe"}));
  EXPECT_EQ(data.Header.FreeCellPath, "C:\\Games\\freecell.exe");
  // No key handler is set, so the title never names deal 58 and the keys are typed in both passes;
  // this looks at the last of them.
  EXPECT_EQ(desk.typed.back(), (FakeDesk::Typed{"FreeCell", "{HOME}+{END}58{ENTER}"}));
}

TEST_F(StoredPathWithoutFreeCellTest, FindingTheSameProgramAgainEndsWithoutStartingIt) {
  // A program named freecell.exe that is not FreeCell: the search finds it.
  StartOther("C:\\Tools\\freecell.exe");
  // The notice and the search prompt are both answered with the default OK. The search then
  // returns the path that was already started without a window, which counts as not found.
  control.DisplayGame(58);
  EXPECT_EQ(desk.starts.size(), 1u);
  EXPECT_EQ(desk.messages.back().title, "FreeCell not Found");
  EXPECT_EQ(ends, 1);
}

// ---- The deal typed, and FreeCell's title checked ----

// The Game Number box left open with the user's text in it: the deal's
// number replaces that text, whatever it was.
TEST_F(FreeCellControlTest, TheDealReplacesWhatTheUserLeftInTheGameNumberBox) {
  // Covers text longer and shorter than the deal, the deal itself, a lone minus sign and an empty
  // box, where there is nothing to select.
  for (const char* left : {"123", "45", "2", "-", ""}) {
    SCOPED_TRACE(std::string("box holding \"") + left + "\"");
    FakeDesk fresh;
    FakeFreeCell freeCell(fresh);
    FakeSearchView freshView{fresh};
    FreeCellControl freshControl{fresh, data,  freshView,
                                 [] {}, [] {}, [&] { return fresh.Clock(); }};
    freeCell.Open("FreeCell Game #1");
    freeCell.OpenGameNumberHolding(left);
    EXPECT_EQ(freshControl.DisplayGame(2), DisplayOutcome::kShown);
    EXPECT_EQ(freeCell.MainTitle(), "FreeCell Game #2");
    // Without the selection the digits would join the old text: "45" would become "452", or "245"
    // with the cursor in front.
    EXPECT_EQ(freeCell.dealt, (Lines{"2"})) << "another deal on the way";
    EXPECT_FALSE(fresh.HasWindow("Game Number"));
  }
}

TEST_F(FreeCellControlTest, ADealShownAtTheFirstTryIsTypedOnce) {
  FakeFreeCell freeCell(desk);
  freeCell.Open("FreeCell Game #12");
  EXPECT_EQ(control.DisplayGame(13), DisplayOutcome::kShown);
  EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"FreeCell Game #12", "{F3}"},
                                                      {"Game Number", "{HOME}+{END}13{ENTER}"}}));
  // The title check is the last line: once the deal shows, DisplayGame does nothing more.
  EXPECT_EQ(desk.journal.back(), "WaitForTitle FreeCell Game #13 3000 ms -> shown");
}

// Keys that went astray the first time (the user typed into FreeCell
// meanwhile): the stages run once more, and the deal shows then.
TEST_F(FreeCellControlTest, ADealNotShownAtFirstIsTypedOnceMore) {
  FakeFreeCell freeCell(desk);
  freeCell.Open("FreeCell Game #12");
  // Copied before the handler is replaced, so it must come after FakeFreeCell was built on this
  // desk.
  auto reactAsFreeCell = desk.onKeys;
  // Becomes true at the first keys for Game Number. The exchange returns the old value: false the
  // first time, so the keys are dropped, and true the second time, so they get through.
  bool lost = false;
  desk.onKeys = [&](const std::string& window, const std::string& keys) {
    // The first deal's keys go nowhere; the box stays open.
    if (window == "Game Number" && !std::exchange(lost, true)) return;
    reactAsFreeCell(window, keys);
  };
  EXPECT_EQ(control.DisplayGame(13), DisplayOutcome::kShown);
  // Only one {F3}: the box is still open, so the second pass stops at the Game Number stage and
  // does not go back to the main window.
  EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"FreeCell Game #12", "{F3}"},
                                                      {"Game Number", "{HOME}+{END}13{ENTER}"},
                                                      {"Game Number", "{HOME}+{END}13{ENTER}"}}));
  EXPECT_EQ(freeCell.MainTitle(), "FreeCell Game #13");
}

// A FreeCell whose title never names the deal: two passes, no third, no
// second start, and the caller learns the deal is not shown.
TEST_F(FreeCellControlTest, ADealNeverShownIsTypedTwiceAndReported) {
  desk.AddFile("C:\\Windows\\freecell.exe");
  desk.OpenWindow("FreeCell Game #12", true);
  desk.onKeys = [this](const std::string&, const std::string& keys) {
    if (keys == "{F3}") desk.Defer([this] { desk.OpenWindow("Game Number", true); });
    // The box closes as if the deal were accepted, but the title stays at #12. Each pass therefore
    // begins at the main window again, which gives the two {F3} counted below.
    if (keys.ends_with("{ENTER}")) desk.CloseWindow("Game Number");
  };
  EXPECT_EQ(control.DisplayGame(13), DisplayOutcome::kNotShown);
  EXPECT_EQ(std::count(desk.typed.begin(), desk.typed.end(),
                       FakeDesk::Typed{"FreeCell Game #12", "{F3}"}),
            2);
  // One title check per pass, so two checks mean there was no third pass.
  EXPECT_EQ(std::count_if(desk.journal.begin(), desk.journal.end(), IsTitleCheck), 2);
  EXPECT_TRUE(desk.starts.empty());
  EXPECT_TRUE(desk.messages.empty());
}

// FreeCell gone between the two passes: the second does not start it again.
TEST_F(FreeCellControlTest, TheSecondPassStartsNoFreeCell) {
  // Makes a start possible, so the empty `starts` at the end shows a decision and not a missing
  // file.
  desk.AddFile("C:\\Windows\\freecell.exe");
  desk.OpenWindow("FreeCell Game #12", true);
  // No box opens after {F3}, so the lone {ENTER} for the resign question is what closes the
  // window. The title check then fails, and the second pass finds no FreeCell window.
  desk.onKeys = [this](const std::string&, const std::string& keys) {
    if (keys.ends_with("{ENTER}")) desk.CloseWindow("FreeCell Game #12");  // it crashed
  };
  EXPECT_EQ(control.DisplayGame(13), DisplayOutcome::kNotShown);
  EXPECT_TRUE(desk.starts.empty());
}

}  // namespace
}  // namespace dlm::test
