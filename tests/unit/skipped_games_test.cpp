// Skipped games, window placement and FreeCell following the main window.
#include <gtest/gtest.h>

#include "window_kit/placement.h"
#include "windows/main/skip_list.h"

#include "main_window_fixture.h"

namespace dlm::test {
namespace {

// Skips is never left empty: an empty list becomes a single 0, and the caller keeps a count of 0
// beside it. The count, not the size of the vector, says how many entries are real.
PlayerRecord WithSkips(std::vector<int16_t> skips) {
  PlayerRecord player;
  player.Skips = skips.empty() ? std::vector<int16_t>{0} : skips;
  return player;
}

// Cuts off the placeholder or leftover entry by taking the first count entries only. The count
// must not exceed Skips.size(), as nothing checks the iterators here.
std::vector<int16_t> Listed(const PlayerRecord& player, int16_t count) {
  return {player.Skips.begin(), player.Skips.begin() + count};
}

TEST(SkipList, InsertsInOrder) {
  struct Case {
    std::vector<int16_t> before;
    int16_t game;
    std::vector<int16_t> after;
    // Counted from 1; a refused insert gives 0 instead.
    int place;
  };
  // In each row the number lands right after the last smaller entry, or first if there is none.
  // The unsorted {10, 5} shows it: 7 goes behind the 5 at place 3 although 10 is larger, and 3
  // goes to the front.
  const Case cases[] = {
      {{3, 8}, 5, {3, 5, 8}, 2}, {{3, 8}, 9, {3, 8, 9}, 3},   {{3, 8}, 1, {1, 3, 8}, 1},
      {{}, 4, {4}, 1},           {{10, 5}, 7, {10, 5, 7}, 3}, {{10, 5}, 3, {3, 10, 5}, 1},
  };
  for (const Case& c : cases) {
    PlayerRecord player = WithSkips(c.before);
    int16_t count = static_cast<int16_t>(c.before.size());
    // The call also raises count, which the next line relies on to see the new entry.
    EXPECT_EQ(InsertSkipInOrder(player, count, c.game), c.place);
    EXPECT_EQ(Listed(player, count), c.after);
    // The first number takes over the placeholder: {0} with count 0 becomes {4}, of size 1 and not
    // 2.
    EXPECT_EQ(player.Skips.size(), c.after.size());
  }
}

TEST(SkipList, DeletesAndSaysWhatToSelect) {
  struct Case {
    std::vector<int16_t> before;
    // Counted from 1, while select below counts from 0 with -1 for no selection. Deleting index 2
    // of {3, 5, 8} gives select 1, which is now the 8.
    int index;
    std::vector<int16_t> after;
    int select;
  };
  const Case cases[] = {
      {{3, 5, 8}, 3, {3, 5}, 1},  // the last: the new last
      {{3, 5, 8}, 2, {3, 8}, 1},  // the middle: the one that took its place
      {{3, 5, 8}, 1, {5, 8}, 0},
      {{7}, 1, {}, -1},  // the only one: nothing
  };
  for (const Case& c : cases) {
    PlayerRecord player = WithSkips(c.before);
    int16_t count = static_cast<int16_t>(c.before.size());
    EXPECT_EQ(DeleteSkip(player, count, c.index), c.select);
    EXPECT_EQ(Listed(player, count), c.after);
    // The vector keeps at least one element, so deleting the 7 leaves count 0 but size 1.
    EXPECT_EQ(player.Skips.size(), std::max<size_t>(c.after.size(), 1));
  }
}

TEST(SkipList, AnEmptiedListKeepsTheDeletedNumber) {
  PlayerRecord player = WithSkips({42});
  int16_t count = 1;
  DeleteSkip(player, count, 1);
  // The slot holds 42 and not 0, so only the count can tell that the list is empty.
  EXPECT_EQ(player.Skips, std::vector<int16_t>{42});
}

TEST(SkipList, NeverGrowsPastWhatTheFileHolds) {
  // One entry below the limit, where one more number fits, and at the limit, where none does. The
  // subtraction yields an int and the braced list needs a single type, hence the cast.
  for (int16_t before : {static_cast<int16_t>(kMaxSkipCount - 1), kMaxSkipCount}) {
    SCOPED_TRACE(before);
    const bool room = before < kMaxSkipCount;
    // Parentheses matter: this is a list of before nines, where braces would make a list of two
    // numbers.
    PlayerRecord appended = WithSkips(std::vector<int16_t>(before, 9));
    int16_t count = before;
    EXPECT_EQ(AppendSkip(appended, count, 4), room);
    EXPECT_EQ(count, room ? kMaxSkipCount : before);
    EXPECT_EQ(appended.Skips.size(), static_cast<size_t>(count));

    PlayerRecord inserted = WithSkips(std::vector<int16_t>(before, 9));
    // AppendSkip has raised count if there was room, so it starts again for the second list.
    count = before;
    // 4 is smaller than all the nines, so it goes to place 1 when there is room.
    EXPECT_EQ(InsertSkipInOrder(inserted, count, 4), room ? 1 : 0);
    EXPECT_EQ(count, room ? kMaxSkipCount : before);
    EXPECT_EQ(inserted.Skips.size(), static_cast<size_t>(count));
    if (!room) {
      // A refusal must not have shifted entries before it noticed the limit.
      EXPECT_EQ(inserted.Skips, std::vector<int16_t>(before, 9));
    }
  }
}

TEST(Placement, BesideAndBelowOrAbove) {
  const int32_t screen = 14400;
  // Left, top, width and height. There is room on the left, so the window goes to 10000 - 5400 =
  // 4600 with its top level with the owner's.
  TwipsRect owner{10000, 1000, 2700, 2900};
  EXPECT_EQ(PlaceBeside(owner, {0, 0, 5400, 4800}, screen).left, 10000 - 5400);
  EXPECT_EQ(PlaceBeside(owner, {0, 0, 5400, 4800}, screen).top, 1000);
  // Too near the left edge, as 3000 - 5400 is negative, so the window goes to the right at 5700.
  // From 12000 it would reach down to 16800, past 14400, so the two bottom edges are lined up
  // instead, which puts the top at 10100.
  TwipsRect nearLeft{3000, 12000, 2700, 2900};
  TwipsRect beside = PlaceBeside(nearLeft, {0, 0, 5400, 4800}, screen);
  EXPECT_EQ(beside.left, 3000 + 2700);
  EXPECT_EQ(beside.top, 12000 + 2900 - 4800);

  EXPECT_EQ(PlaceBelowOrAbove(owner, {0, 0, 2400, 1400}, screen).top, 1000 + 2900);
  EXPECT_EQ(PlaceBelowOrAbove(owner, {0, 0, 2400, 1400}, screen).left, 10000);
  // Below, the window would end at 12000 + 2900 + 1400 = 16300, past the screen's 14400, so it
  // goes above the owner.
  EXPECT_EQ(PlaceBelowOrAbove(nearLeft, {0, 0, 2400, 1400}, screen).top, 12000 - 1400);
}

// The main window started on a player with skipped deals 3 and 8 at deal 20,
// FreeCell showing that deal.
class SkipRules : public MainWindowFixture {
 protected:
  // The file and the FreeCell window must exist before Load runs. What was typed and written until
  // then is dropped, so that the tests count only their own actions.
  void SetUp() override {
    AppData stored;
    // SkipCounts is indexed from 0 but Player() from 1, so SkipCounts[0] goes with Player(1). The
    // count has to match the skips given on the next line.
    stored.SkipCounts = {2};
    stored.Players = {{"Anonymous", "", 20, 3000, 0, {3, 8}}};
    WriteFile(stored);
    game.Open("FreeCell Game #20");
    rules.Load();
    desk.typed.clear();
    files.writes = 0;
  }

  // The number typed into the "Game Number" dialog last.
  std::string LastDealTyped() {
    // Searched from the end, passing over keys sent to other windows; the result is empty if the
    // dialog got none.
    for (auto it = desk.typed.rbegin(); it != desk.typed.rend(); ++it) {
      if (it->window == "Game Number") return it->keys;
    }
    return {};
  }
};

TEST_F(SkipRules, SkipListsTheDealOnceAndMovesOn) {
  rules.SkipClick();
  EXPECT_EQ(view.list, (std::vector<std::string>{"3", "8", "20"}));
  EXPECT_EQ(view.texts[MainControl::Game], "21");
  EXPECT_EQ(Stored().Player(1).Skips, (std::vector<int16_t>{3, 8, 20}));
  EXPECT_EQ(Stored().Player(1).CurrentGame, 21);
  // Home, then Shift+End, selects the old number so that 21 replaces it.
  EXPECT_EQ(LastDealTyped(), "{HOME}+{END}21{ENTER}");

  view.texts[MainControl::Game] = "8";  // already listed
  rules.SkipClick();
  EXPECT_EQ(view.list, (std::vector<std::string>{"3", "8", "20"}));
  EXPECT_EQ(Stored().SkipCounts[0], 3);
  // The next deal is counted from the current one, 21 + 1 = 22, and not from the typed 8.
  EXPECT_EQ(Stored().Player(1).CurrentGame, 22);
}

TEST_F(SkipRules, PlayShowsTheListedDealWithoutChangingTheCurrentOne) {
  view.texts[MainControl::Skips] = "8";
  rules.PlayClick();
  EXPECT_EQ(LastDealTyped(), "{HOME}+{END}8{ENTER}");
  EXPECT_EQ(files.writes, 0);
  EXPECT_EQ(view.texts[MainControl::Game], "20");

  // Play does no range test, but a number no deal can hold only beeps.
  view.texts[MainControl::Skips] = "0";
  rules.PlayClick();
  EXPECT_EQ(LastDealTyped(), "{HOME}+{END}0{ENTER}");
  // Without this, the keys typed for deal 0 would still be there and the check for silence below
  // would fail.
  desk.typed.clear();
  view.texts[MainControl::Skips] = "99999";
  rules.PlayClick();
  EXPECT_TRUE(desk.typed.empty());
  EXPECT_EQ(desk.beeps, 1);
}

TEST_F(SkipRules, DeleteSelectsTheNextEntryAndEmptiesTheList) {
  // View entries count from 0, so this is the 8, the last of the two.
  view.SelectSkipListEntry(1);
  rules.DeleteClick();
  EXPECT_EQ(view.list, std::vector<std::string>{"3"});
  EXPECT_EQ(view.selection, 0);
  EXPECT_TRUE(view.IsEnabled(MainControl::Play));

  // Works on the selection that the first deletion left, which is why nothing is selected again
  // here.
  rules.DeleteClick();
  EXPECT_TRUE(view.list.empty());
  EXPECT_EQ(view.selection, -1);
  // The Delete button just used is disabled along with the list, so the focus has to move to a
  // control that stays usable.
  EXPECT_EQ(view.focus, MainControl::Next);
  for (MainControl c :
       {MainControl::Play, MainControl::Delete, MainControl::Skips, MainControl::Skipped}) {
    EXPECT_FALSE(view.IsEnabled(c));
  }
  AppData stored = Stored();
  EXPECT_EQ(stored.SkipCounts[0], 0);
  // The file keeps the last deleted number in its slot too; the count of 0 above is what makes the
  // list empty.
  EXPECT_EQ(stored.Player(1).Skips, std::vector<int16_t>{3});
}

TEST_F(SkipRules, DeleteOfATypedEntry) {
  // With no entry selected, the text in the box decides which one is deleted.
  view.selection = -1;
  view.texts[MainControl::Skips] = "8";
  rules.DeleteClick();
  EXPECT_EQ(view.list, std::vector<std::string>{"3"});

  view.selection = -1;
  view.texts[MainControl::Skips] = "99";
  rules.DeleteClick();
  EXPECT_EQ(view.list, std::vector<std::string>{"3"});
  EXPECT_EQ(desk.beeps, 1);
  // The one write is from deleting the 8; the unknown 99 only beeps.
  EXPECT_EQ(files.writes, 1);
}

TEST_F(SkipRules, DeletingTheLastOnTheLastDealFocusesPlayer) {
  // 32000 is the highest deal the range test accepts. Here the focus goes to Player, where at deal
  // 20 it went to Next.
  view.texts[MainControl::Game] = "32000";
  rules.ProcessNewGame();
  view.SelectSkipListEntry(0);
  rules.DeleteClick();
  view.SelectSkipListEntry(0);
  rules.DeleteClick();
  EXPECT_EQ(view.focus, MainControl::Player);
}

TEST_F(SkipRules, AddSkipsInsertsInOrderAndRefusesBadNumbers) {
  struct Case {
    const char* typed;
    bool added;
    const char* title;  // of the message shown, if any
  };
  // The rows build on each other, starting from 3 and 8. Halves round to the even neighbour: 6.5
  // becomes 6 and is added, while 7.5 becomes 8, which is already listed.
  const Case cases[] = {
      {"5", true, nullptr},          {"9", true, nullptr},
      {"1", true, nullptr},          {"0", false, "Out of Range"},
      {"-3", false, "Out of Range"}, {"40000", false, "Out of Range"},
      {"6.5", true, nullptr},        {"7.5", false, "Already Exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    size_t messages = desk.messages.size();
    std::string shown;
    EXPECT_EQ(rules.AddTypedSkip(c.typed, shown), c.added);
    if (c.title) {
      // Must stop the test on failure, since back() needs at least one message.
      ASSERT_EQ(desk.messages.size(), messages + 1);
      EXPECT_EQ(desk.messages.back().title, c.title);
      EXPECT_EQ(desk.messages.back().style, MessageStyle::Exclamation);
    } else {
      EXPECT_EQ(desk.messages.size(), messages);
    }
  }
  EXPECT_EQ(view.list, (std::vector<std::string>{"1", "3", "5", "6", "8", "9"}));
  EXPECT_EQ(desk.messages[0].text,
            "Skipped game number must be greater than 0\rand less than or equal to 32000.\r");
  EXPECT_EQ(desk.messages.back().text, "Skipped game number already exists.");
  EXPECT_EQ(Stored().SkipCounts[0], 6);
}

TEST_F(SkipRules, PositionIsHeldOnTheScreen) {
  data.FormWidth = 2715;
  data.FormHeight = 2910;
  struct Case {
    TwipsRect bounds;
    int16_t rightOffset;
    int16_t top;
  };
  const int32_t w = desk.screen.width, h = desk.screen.height;
  // The offset is the screen width less the window's left edge, held between the form width and
  // the screen width. A left edge at w - 2000 gives 2000, which is raised to 2715 so that the
  // window ends at the right edge; one at -600 gives w + 600, which is cut to w.
  const Case cases[] = {
      {{w - 2000, 500, 2715, 2910}, 2715, 500},                 // past the right edge
      {{-600, 500, 2715, 2910}, static_cast<int16_t>(w), 500},  // past the left edge
      {{w - 5000, -300, 2715, 2910}, 5000, 0},                  // above the top
      {{w - 5000, h - 100, 2715, 2910}, 5000, static_cast<int16_t>(h - 2910)},  // below
  };
  for (const Case& c : cases) {
    view.bounds = c.bounds;
    rules.UpdatePlayerWindowPosition();
    EXPECT_EQ(Stored().Player(1).RightOffset, c.rightOffset);
    EXPECT_EQ(Stored().Player(1).Top, c.top);
  }
}

TEST_F(SkipRules, MinimizeRestoreAndCloseMirrorToFreeCell) {
  game.Open("Game Over");
  rules.WindowMinimized();
  // Alt+N answers the "Game Over" box first; then Alt+Space opens FreeCell's system menu and N
  // minimizes it.
  EXPECT_EQ(desk.typed,
            (std::vector<FakeDesk::Typed>{
                {"Game Over", "%N"}, {"FreeCell Game #20", "% "}, {"FreeCell Game #20", "N"}}));
  desk.typed.clear();

  // Closing while minimized restores first, and FreeCell with it. Enter
  // answers FreeCell's resign question, and FreeCell closes.
  view.minimized = true;
  rules.Unload();
  EXPECT_EQ(desk.typed, (std::vector<FakeDesk::Typed>{{"FreeCell Game #20", "% "},
                                                      {"FreeCell Game #20", "R"},
                                                      {"FreeCell Game #20", "%{F4}"},
                                                      {"FreeCell Game #20", "{Enter}"}}));
  EXPECT_FALSE(view.minimized);
}

// A FreeCell the user brought back by itself (maximized, say) keeps its
// size when the window is restored: only a minimized one is restored.
TEST_F(SkipRules, RestoringTheWindowLeavesAFreeCellThatIsNotMinimizedAsItIs) {
  rules.WindowMinimized();
  // Stands for the user having restored FreeCell on their own.
  desk.minimizedWindows.clear();
  desk.typed.clear();
  rules.WindowRestored();
  EXPECT_TRUE(desk.typed.empty());
  EXPECT_EQ(desk.activeWindow, "FreeCell Game #20");
}

TEST_F(SkipRules, NoFreeCellWindowMeansNothingTyped) {
  desk.CloseWindow("FreeCell Game #20");
  rules.WindowMinimized();
  rules.WindowRestored();
  rules.Unload();
  EXPECT_TRUE(desk.typed.empty());
}

}  // namespace
}  // namespace dlm::test

namespace dlm::test {
namespace {

// A list as full as the file can count, at deal 20, which it does not hold.
class FullSkipList : public MainWindowFixture {
 protected:
  void SetUp() override {
    AppData stored;
    stored.SkipCounts = {kMaxSkipCount};
    // All entries are 5, so neither 20 nor 30 is listed, while 5 itself is.
    stored.Players = {{"Anonymous", "", 20, 3000, 0, std::vector<int16_t>(kMaxSkipCount, 5)}};
    WriteFile(stored);
    before = files.files.at(kDataFileName);
    game.Open("FreeCell Game #20");
    rules.Load();
    desk.typed.clear();
    desk.messages.clear();
    files.writes = 0;
  }

  // A refusal shows one message and leaves the counts in memory, the bytes of the file and the
  // list in the view as they were.
  void ExpectRefused() {
    ASSERT_EQ(desk.messages.size(), 1u);
    EXPECT_EQ(desk.messages[0].title, "List Full");
    EXPECT_EQ(desk.messages[0].style, MessageStyle::Exclamation);
    EXPECT_EQ(data.SkipCount, kMaxSkipCount);
    EXPECT_EQ(data.SkipCounts[0], kMaxSkipCount);
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(files.files.at(kDataFileName), before);
    EXPECT_EQ(view.list.size(), static_cast<size_t>(kMaxSkipCount));
  }

  std::vector<uint8_t> before;
};

TEST_F(FullSkipList, SkipKeepsTheDealInsteadOfMovingOn) {
  rules.SkipClick();
  ExpectRefused();
  // Not remembered as skipped, so not left behind either.
  EXPECT_EQ(view.texts[MainControl::Game], "20");
  EXPECT_EQ(data.Current().CurrentGame, 20);
  EXPECT_TRUE(desk.typed.empty());
}

TEST_F(FullSkipList, AddRefusesTheNumber) {
  std::string shown;
  EXPECT_FALSE(rules.AddTypedSkip("30", shown));
  ExpectRefused();
}

TEST_F(FullSkipList, ListedDealStillMovesOnAndDeleteMakesRoom) {
  // A listed deal needs no new entry, so the full list does not matter, and the next deal is again
  // the current one plus one, 21.
  view.texts[MainControl::Game] = "5";
  rules.SkipClick();
  EXPECT_TRUE(desk.messages.empty());
  EXPECT_EQ(view.texts[MainControl::Game], "21");

  view.SelectSkipListEntry(0);
  rules.DeleteClick();
  std::string shown;
  EXPECT_TRUE(rules.AddTypedSkip("30", shown));
  EXPECT_EQ(Stored().SkipCounts[0], kMaxSkipCount);
  // 30 is larger than every 5, so it is inserted at the end.
  EXPECT_EQ(Stored().Player(1).Skips.back(), 30);
}

}  // namespace
}  // namespace dlm::test
