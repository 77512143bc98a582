// The main window's rules, against a fake desktop, a fake window and an
// in-memory data file.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace dlm::test {
namespace {

using DealminderRules = MainWindowFixture;

TEST_F(DealminderRules, FirstStartCreatesTheFileStartsFreeCellAndShowsDealOne) {
  rules.Load();

  EXPECT_EQ(files.files.at(kDataFileName).size(), 68u);
  EXPECT_EQ(desk.starts, std::vector<std::string>{"c:\\windows\\freecell.exe"});
  EXPECT_EQ(view.bounds.left, desk.screen.width - 3000);
  EXPECT_EQ(view.bounds.top, 0);
  EXPECT_EQ(data.FormWidth, view.bounds.width);
  EXPECT_EQ(data.ScreenHeight, desk.screen.height);
  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Anonymous");
  EXPECT_EQ(view.texts[MainControl::Game], "1");
  EXPECT_TRUE(view.list.empty());
  for (MainControl c :
       {MainControl::Skips, MainControl::Skipped, MainControl::Play, MainControl::Delete}) {
    EXPECT_FALSE(view.IsEnabled(c));
  }
  EXPECT_TRUE(view.IsEnabled(MainControl::Next));
  EXPECT_EQ(TakeTyped(), (std::vector<FakeDesk::Typed>{{"FreeCell", "{F3}"},
                                                       {"Game Number", "{HOME}+{END}1{ENTER}"}}));
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #1");
}

TEST_F(DealminderRules, StartShowsTheCurrentPlayerAtTheirPlace) {
  AppData stored;
  stored.Header.PlayerCount = 2;
  stored.Header.CurrentPlayer = 2;
  stored.SkipCounts = {0, 3};
  stored.Players = {{"Anonymous", "", 1, 3000, 0, {0}}, {"Bob", "", 32000, 5000, 700, {9, 4, 30}}};
  WriteFile(stored);
  game.Open("FreeCell");

  rules.Load();

  EXPECT_TRUE(desk.starts.empty());
  EXPECT_EQ(view.bounds.left, desk.screen.width - 5000);
  EXPECT_EQ(view.bounds.top, 700);
  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Bob");
  EXPECT_EQ(view.texts[MainControl::Game], "32000");
  EXPECT_FALSE(view.IsEnabled(MainControl::Next));
  EXPECT_FALSE(view.IsEnabled(MainControl::Skip));
  EXPECT_EQ(view.list, (std::vector<std::string>{"9", "4", "30"}));
  EXPECT_EQ(view.selection, 0);
  EXPECT_EQ(data.SkipCount, 3);
  EXPECT_TRUE(view.IsEnabled(MainControl::Skips));
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #32000");
}

TEST_F(DealminderRules, StartHoldsEveryPlayersPlaceAndDealToTheScreen) {
  const int32_t w = desk.screen.width, h = desk.screen.height;
  const int32_t width = view.bounds.width, height = view.bounds.height;
  struct Case {
    const char* name;
    int16_t rightOffset, top, game;
    int32_t left, shownTop;
    const char* shownGame;
  };
  const Case cases[] = {
      {"past the right edge, below, deal 0", -5000, 30000, 0, w - width, h - height, "1"},
      {"past the left edge, above, beyond the last deal", INT16_MAX, -3000, INT16_MAX, 0, 0,
       "32000"},
      {"on the screen", 5000, 700, 345, w - 5000, 700, "345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppData stored;
    stored.Header.PlayerCount = 2;
    stored.SkipCounts = {0, 0};
    stored.Players = {{"Anonymous", "", c.game, c.rightOffset, c.top, {0}},
                      {"Bob", "", 1, c.rightOffset, c.top, {0}}};
    WriteFile(stored);
    game.Open("FreeCell");

    rules.Load();

    EXPECT_EQ(view.bounds.left, c.left);
    EXPECT_EQ(view.bounds.top, c.shownTop);
    EXPECT_EQ(view.texts[MainControl::Game], c.shownGame);
    EXPECT_EQ(game.MainTitle(), std::string("FreeCell Game #") + c.shownGame);
    // Every player's place is held, not only the one shown first.
    EXPECT_EQ(data.Player(2).RightOffset, data.Player(1).RightOffset);
    EXPECT_EQ(data.Player(2).Top, c.shownTop);
    EXPECT_EQ(w - data.Player(2).RightOffset, c.left);
  }
}

TEST_F(DealminderRules, StartEndsWhenTheUserGivesUpOnALockedFile) {
  WriteFile(AppData{});
  files.failReadWith = "The process cannot access the file";
  desk.messageAnswers = {MessageResult::Cancel};

  rules.Load();

  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].title, "Data File not Available");
  EXPECT_EQ(files.writes, 0);
  // Nothing more of the start: no FreeCell, no place, no data shown.
  EXPECT_TRUE(desk.starts.empty());
  EXPECT_TRUE(desk.typed.empty());
  EXPECT_TRUE(view.texts.empty());
}

TEST(GameNumberFromText, HoldsEveryTextToTheDealRange) {
  struct Case {
    const char* text;
    int16_t game;
  };
  const Case cases[] = {
      {"0", 1},         {"-5", 1},          {"abc", 1},   {"", 1},      {"40000", 32000},
      {"1e9", 32000},   {"-1e99", 1},       {"12.5", 12}, {"13.5", 14}, {" 7 ", 7},
      {"32000", 32000}, {"31999.5", 32000}, {"0.5", 1},   {"1.5", 2},   {"&H10", 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameNumberFromText(c.text, kMaxGame), c.game) << '"' << c.text << '"';
  }
}

class GameBoxRules : public DealminderRules {
 protected:
  void SetUp() override {
    rules.Load();
    TakeTyped();
    files.writes = 0;
  }
};

TEST_F(GameBoxRules, EnterAppliesTheNumberOnceAndMovesOn) {
  rules.GameGotFocus();
  view.texts[MainControl::Game] = " 250 ";
  rules.GameEnterPressed();
  EXPECT_EQ(view.focus, MainControl::Next);
  rules.GameLostFocus();  // the focus change the Enter caused

  EXPECT_EQ(view.texts[MainControl::Game], "250");
  EXPECT_EQ(Stored().Player(1).CurrentGame, 250);
  EXPECT_EQ(files.writes, 1);
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #250");
  auto typed = TakeTyped();
  EXPECT_EQ(std::count_if(typed.begin(), typed.end(),
                          [](const FakeDesk::Typed& t) { return t.keys == "{F3}"; }),
            1);
}

TEST_F(GameBoxRules, EnterOnTheLastDealMovesToPlayer) {
  view.texts[MainControl::Game] = "99999";
  rules.GameEnterPressed();
  EXPECT_EQ(view.texts[MainControl::Game], "32000");
  EXPECT_FALSE(view.IsEnabled(MainControl::Next));
  EXPECT_FALSE(view.IsEnabled(MainControl::Skip));
  EXPECT_EQ(view.focus, MainControl::Player);
}

TEST_F(GameBoxRules, LeavingTheBoxAppliesEvenAnUnchangedNumber) {
  rules.GameGotFocus();
  rules.GameLostFocus();
  EXPECT_EQ(files.writes, 1);
  EXPECT_FALSE(TakeTyped().empty());  // FreeCell starts the deal again

  rules.GameGotFocus();  // a new visit forgets the earlier Enter
  view.texts[MainControl::Game] = "17";
  rules.GameEnterPressed();
  rules.GameLostFocus();
  rules.GameGotFocus();
  view.texts[MainControl::Game] = "18";
  rules.GameLostFocus();
  EXPECT_EQ(Stored().Player(1).CurrentGame, 18);
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #18");
}

TEST_F(GameBoxRules, NextSavesShowsAndStopsAtTheLastDeal) {
  view.texts[MainControl::Game] = "31999";
  rules.GameEnterPressed();
  files.writes = 0;

  rules.NextClick();
  EXPECT_EQ(view.texts[MainControl::Game], "32000");
  EXPECT_EQ(Stored().Player(1).CurrentGame, 32000);
  EXPECT_EQ(files.writes, 1);
  EXPECT_FALSE(view.IsEnabled(MainControl::Next));
  EXPECT_FALSE(view.IsEnabled(MainControl::Skip));
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #32000");

  // Restart shows the same deal again without changing it.
  view.texts[MainControl::Game] = "5";
  TakeTyped();
  rules.RestartClick();
  EXPECT_EQ(view.texts[MainControl::Game], "32000");
  EXPECT_FALSE(TakeTyped().empty());
  EXPECT_EQ(files.writes, 1);
}

// Clicks whose handlers run while a deal is being shown (the display yields
// to events once FreeCell has its F3): each counts and is saved, and the
// deal shown in the end is the last one, typed only into the Game Number
// dialog, never between another display's keys.
TEST_F(GameBoxRules, ClicksDuringADisplayCountAndTheLastDealIsShownAfterIt) {
  int clicksDuringYield = 2;
  desk.onYield = [&] {
    while (clicksDuringYield > 0) {
      --clicksDuringYield;
      rules.NextClick();
    }
  };
  rules.NextClick();  // deal 2, then 3 and 4 while it is shown

  EXPECT_EQ(view.texts[MainControl::Game], "4");
  EXPECT_EQ(Stored().Player(1).CurrentGame, 4);
  EXPECT_EQ(files.writes, 3);
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #4");
  for (const FakeDesk::Typed& typed : TakeTyped()) {
    if (typed.keys.ends_with("{ENTER}") && typed.keys.size() > 7) {
      EXPECT_EQ(typed.window, "Game Number") << typed.keys;
    }
  }
}

// A FreeCell that stops responding: the user is told once, by a notice that
// leaves the window working; each check meanwhile leaves FreeCell alone, and
// the first check after it responds again shows the last deal asked for.
TEST_F(GameBoxRules, AStoppedFreeCellIsWaitedForAndTheLastDealShowsOnceItResponds) {
  const std::string shownBefore = game.MainTitle();
  desk.hungWindows = {shownBefore};
  rules.NextClick();
  rules.NextClick();
  EXPECT_TRUE(view.waitingForFreeCell);
  EXPECT_EQ(view.freeCellNotices, 1);
  EXPECT_TRUE(desk.messages.empty()) << "a modal box would stop the user's work";
  EXPECT_EQ(Stored().Player(1).CurrentGame, 3);
  rules.FreeCellCheck();
  EXPECT_TRUE(view.waitingForFreeCell);
  EXPECT_TRUE(TakeTyped().empty());

  desk.hungWindows.clear();
  rules.FreeCellCheck();
  EXPECT_FALSE(view.waitingForFreeCell);
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #3");
  // Nothing more to show: a later check types nothing.
  TakeTyped();
  rules.FreeCellCheck();
  EXPECT_TRUE(TakeTyped().empty());

  // Stopped once more, the user is told again.
  desk.hungWindows = {game.MainTitle()};
  rules.RestartClick();
  EXPECT_EQ(view.freeCellNotices, 2);
}

// A FreeCell that takes the keys but does not show the deal: the deal stays
// saved, the user is told by a notice that leaves the window working, and
// the notice goes once a deal shows again.
TEST_F(GameBoxRules, ADealFreeCellDoesNotShowIsSavedAndTheUserTold) {
  auto reactAsFreeCell = desk.onKeys;
  bool deaf = true;
  desk.onKeys = [&](const std::string& window, const std::string& keys) {
    if (deaf && window == "Game Number") return;  // the box stays open, the keys lost
    reactAsFreeCell(window, keys);
  };
  rules.NextClick();
  EXPECT_EQ(Stored().Player(1).CurrentGame, 2);
  EXPECT_EQ(view.texts[MainControl::Game], "2");
  EXPECT_EQ(view.dealNotShown, std::optional<int16_t>(2));
  EXPECT_EQ(view.dealNotShownNotices, 1);
  EXPECT_FALSE(view.waitingForFreeCell);
  EXPECT_TRUE(desk.messages.empty()) << "a modal box would stop the user's work";

  deaf = false;
  rules.RestartClick();
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #2");
  EXPECT_EQ(view.dealNotShown, std::nullopt);
  EXPECT_EQ(view.dealNotShownNotices, 1);
}

}  // namespace
}  // namespace dlm::test
