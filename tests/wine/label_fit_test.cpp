// Every label of the program's windows fits its text at the desktop's dpi:
// measured with the label's own font the way a static control lays out its
// text (word-wrapped to the label's width), the text needs no more room than
// the label has. A face that is missing or wider than the layout tables
// expect shows here as a wrapped and cut label.
//
// Runs at whatever dpi the prefix has; label_fit_dpi.sh runs it again in a
// prefix at 144 dpi, and sets DLM_EXPECT_DPI so that the run proves it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/text_win.h"
#include "base/twips_win.h"
#include "data/data_file.h"
#include "data/data_model.h"
#include "desk/desk_win.h"
#include "freecell/freecell_control.h"
#include "freecell/search_view.h"
#include "freecell/searching_window_win.h"
#include "tests/unit/memory_file_store_fake.h"
#include "window_kit/placement.h"
#include "window_kit/text_prompt_win.h"
#include "windows/help/about_win.h"
#include "windows/help/help_win.h"
#include "windows/main/add_skips_win.h"
#include "windows/main/dealminder.h"
#include "windows/main/dealminder_win.h"
#include "windows/main/freecell_notice_win.h"
#include "windows/players/player_selection.h"
#include "windows/players/player_selection_win.h"

namespace dlm::test {
namespace {

struct LabelRoom {
  std::wstring text;
  SIZE needed;  // pixels the text takes, laid out as the label lays it out
  SIZE room;    // the label's client area
};

bool IsTextLabel(HWND control) {
  wchar_t cls[16]{};
  GetClassNameW(control, cls, 16);
  if (lstrcmpiW(cls, L"Static") != 0) return false;
  const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
         type == SS_LEFTNOWORDWRAP;
}

LabelRoom Measure(HWND label) {
  LabelRoom fit{};
  std::wstring text(4096, L'\0');  // a help window's page
  text.resize(GetWindowTextW(label, text.data(), static_cast<int>(text.size())));
  fit.text = text;
  RECT client{};
  GetClientRect(label, &client);
  fit.room = {client.right, client.bottom};

  const LONG style = GetWindowLongW(label, GWL_STYLE);
  const LONG type = style & SS_TYPEMASK;
  UINT flags = DT_CALCRECT | DT_EXPANDTABS;
  // The static control's own layout: these types wrap at word breaks, a
  // simple one keeps to one line, and one without word wrap breaks only
  // at its line ends.
  if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
    flags |= DT_WORDBREAK;
  else if (type == SS_SIMPLE)
    flags |= DT_SINGLELINE;
  if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;

  HDC dc = GetDC(label);
  auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  HGDIOBJ before = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  RECT needed{0, 0, client.right, 0};
  DrawTextW(dc, fit.text.c_str(), -1, &needed, flags);
  SelectObject(dc, before);
  ReleaseDC(label, dc);
  fit.needed = {needed.right - needed.left, needed.bottom - needed.top};
  return fit;
}

std::vector<LabelRoom> MeasureLabels(HWND window) {
  std::vector<HWND> labels;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) {
        if (IsTextLabel(child)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&labels));
  std::vector<LabelRoom> measured;
  for (HWND label : labels) {
    LabelRoom fit = Measure(label);
    if (!fit.text.empty()) measured.push_back(fit);
  }
  return measured;
}

// Checks the window's labels and prints their figures; `expected` is how
// many labels with text the window has, so that a check of none fails.
void ExpectLabelsFit(const char* window, HWND hwnd, size_t expected) {
  ASSERT_NE(hwnd, nullptr) << window;
  const std::vector<LabelRoom> labels = MeasureLabels(hwnd);
  EXPECT_EQ(labels.size(), expected) << window;
  for (const LabelRoom& fit : labels) {
    const std::string text = win::Narrow(fit.text);
    std::printf("  %-18s %-30s needs %3ld x %3ld px, has %3ld x %3ld\n", window,
                ("\"" + text + "\"").c_str(), fit.needed.cx, fit.needed.cy, fit.room.cx,
                fit.room.cy);
    EXPECT_LE(fit.needed.cx, fit.room.cx) << window << ": \"" << text << "\" is cut";
    EXPECT_LE(fit.needed.cy, fit.room.cy) << window << ": \"" << text << "\" wraps";
  }
}

class NullSearchView : public SearchView {
 public:
  void Show() override {}
  void DisplayCurrentPath(const std::string&) override {}
  void Close() override {}
};

// The program's windows as dealminder.exe wires them, over first-run data
// kept in memory; they are created but never run.
class LabelFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::printf("  at %d dpi\n", win::ScreenDpi());
    if (const char* dpi = std::getenv("DLM_EXPECT_DPI")) {
      ASSERT_EQ(win::ScreenDpi(), std::atoi(dpi)) << "the prefix is not at the dpi asked for";
    }
    dataFile.CreateDefaultData();
    main.Attach(rules);
    ASSERT_TRUE(main.CreateModeless(nullptr));
  }
  void TearDown() override {
    if (main.Handle()) DestroyWindow(main.Handle());
  }

  TwipsRect MainBounds() { return main.Dialog::Bounds(); }

  AppData data;
  WinDeskServices desk{{}, {}, win::AskTextLine};
  MemoryFileStore files;
  DataFile dataFile{data, files, desk};
  NullSearchView searchView;
  FreeCellControl freeCell{desk, data, searchView, [] {}, [] {}};
  win::DealminderWindow main;
  Dealminder rules{data, dataFile, desk, freeCell, main};
};

TEST_F(LabelFitTest, MainWindow) {
  // "&Game:" and "S&kipped Games:".
  ExpectLabelsFit("Dealminder", main.Handle(), 2);
}

TEST_F(LabelFitTest, AddSkipsWindow) {
  win::AddSkipsWindow addSkips(rules, MainBounds(), 15360);
  ASSERT_TRUE(addSkips.CreateModeless(main.Handle()));
  ExpectLabelsFit("Add Skips", addSkips.Handle(), 1);
  DestroyWindow(addSkips.Handle());
}

TEST_F(LabelFitTest, FreeCellNotices) {
  win::FreeCellNoticeWindow waiting(win::kNotRespondingCaption);
  waiting.ShowBelow(main.Handle(), MainBounds(), 15360, win::kNotRespondingText);
  ExpectLabelsFit("Waiting for FreeCell", waiting.Handle(), 1);
  DestroyWindow(waiting.Handle());
  // The widest deal number there is.
  win::FreeCellNoticeWindow notShown(win::kDealNotShownCaption);
  notShown.ShowBelow(main.Handle(), MainBounds(), 15360, win::DealNotShownText(-32768));
  ExpectLabelsFit("Game not shown", notShown.Handle(), 1);
  DestroyWindow(notShown.Handle());
}

TEST_F(LabelFitTest, PlayerSelectionWindow) {
  win::PlayerSelectionWindow selection(MainBounds(), 15360);
  PlayerSelection selectionRules = rules.MakePlayerSelection(selection, selection.Checker());
  selection.Attach(selectionRules);
  ASSERT_TRUE(selection.CreateModeless(main.Handle()));
  // "&Player:" and the three password boxes' labels, which always show.
  ExpectLabelsFit("Player Selection", selection.Handle(), 4);
  DestroyWindow(selection.Handle());
}

TEST_F(LabelFitTest, HelpWindows) {
  win::HelpWindow help;
  help.ShowBeside(main.Handle(), MainBounds(), 15360);
  ExpectLabelsFit("Help", help.Handle(), 1);
  // Every page fits, the longest included.
  for (int page = 2; page <= 4; ++page) {
    SendMessageW(
        help.Handle(), WM_COMMAND,
        MAKEWPARAM(GetDlgCtrlID(FindWindowExW(help.Handle(), nullptr, L"Button", L"&Next")),
                   BN_CLICKED),
        0);
    ExpectLabelsFit("Help", help.Handle(), 1);
  }
  win::PlayerSelectionHelpWindow playerHelp(MainBounds(), 15360);
  ASSERT_TRUE(playerHelp.CreateModeless(main.Handle()));
  ExpectLabelsFit("Player Selection Help", playerHelp.Handle(), 1);
  DestroyWindow(playerHelp.Handle());
  win::AddSkipsHelpWindow addSkipsHelp(MainBounds(), 15360);
  ASSERT_TRUE(addSkipsHelp.CreateModeless(main.Handle()));
  ExpectLabelsFit("Add Skips Help", addSkipsHelp.Handle(), 1);
  DestroyWindow(addSkipsHelp.Handle());
}

TEST_F(LabelFitTest, AboutWindow) {
  win::AboutWindow about;
  ASSERT_TRUE(about.CreateModeless(main.Handle()));
  // Title, Version, Product, Company, two slogans, Special and Contact.
  ExpectLabelsFit("About", about.Handle(), 8);
  DestroyWindow(about.Handle());
}

TEST_F(LabelFitTest, SearchingWindow) {
  win::SearchingWindow searching;
  searching.Show();
  HWND window = GetParent(searching.PathLabel());
  // A deep path wraps by design; the fixed label must fit.
  searching.DisplayCurrentPath("C:\\");
  ExpectLabelsFit("Searching", window, 2);
  searching.Close();
}

TEST_F(LabelFitTest, TextPrompt) {
  // The prompt is modal: measured from a second thread of this process,
  // which then cancels it.
  std::thread user([] {
    HWND prompt = nullptr;
    for (int i = 0; i < 1500 && !prompt; ++i) {  // up to 15 s
      prompt = FindWindowW(nullptr, L"New Player");
      DWORD process = 0;
      if (prompt) GetWindowThreadProcessId(prompt, &process);
      if (!prompt || process != GetCurrentProcessId() || !IsWindowVisible(prompt)) {
        prompt = nullptr;
        Sleep(10);
      }
    }
    ExpectLabelsFit("New Player", prompt, 1);
    if (prompt) PostMessageW(prompt, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(desk.AskText("New Player Name: ", "New Player", "", 0), "");
  user.join();
}

}  // namespace
}  // namespace dlm::test
