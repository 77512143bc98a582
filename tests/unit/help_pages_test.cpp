// The help windows' paging and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help_view_fake.h"
#include "windows/help/help_pages.h"
#include "windows/help/help_texts.h"

namespace dlm {
namespace {

enum class Press { Next, Previous };

struct PagingCase {
  const char* name;
  std::vector<Press> presses;  // only of enabled buttons, as a user can press them
  int page;                    // 1-based
  bool previousEnabled;
  bool nextEnabled;
};

class MainHelpPagingTest : public ::testing::TestWithParam<PagingCase> {};

// Load must grey Previous itself, since the fake's controls start enabled. Page counts from 1 and
// the list of pages from 0, hence the minus 1 below.
TEST_P(MainHelpPagingTest, ShowsThePageAndEnablesWhatLeadsToAnother) {
  const PagingCase& c = GetParam();
  FakeHelpView view;
  MainHelpPaging paging(view);
  paging.Load();
  for (Press press : c.presses) {
    const HelpControl button = press == Press::Next ? HelpControl::Next : HelpControl::Previous;
    // Ends the case if its presses could not come from a user, before the click on a grey button
    // is made.
    ASSERT_TRUE(view.IsEnabled(button));
    press == Press::Next ? paging.NextClick() : paging.PreviousClick();
  }
  EXPECT_EQ(paging.Page, c.page);
  EXPECT_EQ(view.Label(), MainHelpPages()[c.page - 1]);
  EXPECT_EQ(view.IsEnabled(HelpControl::Previous), c.previousEnabled);
  EXPECT_EQ(view.IsEnabled(HelpControl::Next), c.nextEnabled);
}

using enum Press;
// The cases cover both ends, where one button is grey, and the pages between, where both work;
// ToAndFro goes through pages 2, 1, 2, 3, 4, 3 and 4. The last argument names each test after its
// case, so the names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Presses, MainHelpPagingTest,
    ::testing::Values(
        PagingCase{"Opened", {}, 1, false, true}, PagingCase{"OneNext", {Next}, 2, true, true},
        PagingCase{"ToTheLastPage", {Next, Next, Next}, 4, true, false},
        PagingCase{"BackFromTheLast", {Next, Next, Next, Previous}, 3, true, true},
        PagingCase{"BackToTheFirst", {Next, Next, Previous, Previous}, 1, false, true},
        PagingCase{"ToAndFro", {Next, Previous, Next, Next, Next, Previous, Next}, 4, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainHelpPaging, AButtonPressedWhereItLeadsNowhereChangesNothing) {
  // As a program can press a grey button through its messages.
  FakeHelpView view;
  MainHelpPaging paging(view);
  paging.Load();
  paging.PreviousClick();
  EXPECT_EQ(paging.Page, 1);
  // Three presses reach page 4; the other two must leave it there, or the page would run past the
  // end of the list.
  for (int i = 0; i < 5; ++i) paging.NextClick();
  EXPECT_EQ(paging.Page, 4);
  EXPECT_EQ(view.Label(), MainHelpPages()[3]);
}

TEST(PlayerSelectionHelpPaging, PagesAndActivationBackToTheFirst) {
  FakeHelpView view;
  PlayerSelectionHelpPaging paging(view);
  // Activated alone, with no Load before it, has to set the text and both buttons.
  paging.Activated();
  EXPECT_EQ(view.Label(), PlayerSelectionHelpPages()[0]);
  EXPECT_FALSE(view.IsEnabled(HelpControl::Previous));
  EXPECT_TRUE(view.IsEnabled(HelpControl::Next));

  paging.NextClick();
  EXPECT_EQ(view.Label(), PlayerSelectionHelpPages()[1]);
  EXPECT_TRUE(view.IsEnabled(HelpControl::Previous));
  EXPECT_FALSE(view.IsEnabled(HelpControl::Next));

  paging.PreviousClick();
  EXPECT_EQ(view.Label(), PlayerSelectionHelpPages()[0]);
  EXPECT_FALSE(view.IsEnabled(HelpControl::Previous));
  EXPECT_TRUE(view.IsEnabled(HelpControl::Next));

  // Activated again on the second page: the first page, and Next usable.
  paging.NextClick();
  // Just before this, Previous works and Next is grey, so the activation must reset both buttons
  // as well as the text.
  paging.Activated();
  EXPECT_EQ(view.Label(), PlayerSelectionHelpPages()[0]);
  EXPECT_FALSE(view.IsEnabled(HelpControl::Previous));
  EXPECT_TRUE(view.IsEnabled(HelpControl::Next));
}

// The texts' shape: lines each ending in a carriage return, none in a line
// feed, and the lines whose blanks are easy to lose.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Cuts at each carriage return and moves start just past it. A text of a, return, b, return
  // gives two lines and leaves start at 4, its size. Without the last return start stays at 2 of
  // 3, b is left out of the result, and the check after the loop fails.
  for (size_t end = text.find('\r'); end != std::string::npos; end = text.find('\r', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "the last line ends in a carriage return";
  return lines;
}

TEST(HelpTexts, LinesEndInCarriageReturnsAndKeepTheirBlanks) {
  const auto& main = MainHelpPages();
  const std::vector<size_t> mainLineCounts{17, 18, 17, 15};
  for (size_t page = 0; page < main.size(); ++page) {
    EXPECT_EQ(Lines(main[page]).size(), mainLineCounts[page]) << "page " << page + 1;
    // The line count alone would miss a line feed within the text, as it would just become part of
    // a line.
    EXPECT_EQ(main[page].find('\n'), std::string::npos);
  }
  EXPECT_EQ(Lines(PlayerSelectionHelpPages()[0]).size(), 16u);
  EXPECT_EQ(Lines(PlayerSelectionHelpPages()[1]).size(), 19u);
  EXPECT_EQ(Lines(AddSkipsHelpText()).size(), 10u);

  EXPECT_EQ(Lines(main[0])[2].back(), ' ');
  const std::vector<std::string> page2 = Lines(main[1]);
  for (size_t line : {14u, 15u, 16u}) EXPECT_EQ(page2[line].back(), ' ') << "line " << line + 1;
  EXPECT_EQ(Lines(main[3])[9].front(), ' ');
  // Two blanks follow the full stop, and reflowing the text could easily merge them into one.
  EXPECT_NE(main[0].find("sequence.  If"), std::string::npos);
}

}  // namespace
}  // namespace dlm
