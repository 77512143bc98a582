// The main window's Player button: the player change around the Player
// Selection window, and the player's name on the button.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/password_digest.h"
#include "main_window_fixture.h"
#include "password_checker_fake.h"
#include "player_selection_view_fake.h"

namespace dlm::test {
namespace {

// Anonymous is current; Bob and Cid each have their own deal, skipped deals
// and window position.
AppData ThreePlayers() {
  AppData stored;
  stored.Header.PlayerCount = 3;
  stored.Header.CurrentPlayer = 1;
  stored.SkipCounts = {0, 2, 0};
  stored.Players = {
      {"Anonymous", "", 12, 3000, 0, {0}},
      {"Bob", "", 345, 5000, 700, {9, 4}},
      {"Cid", "", 32000, 4000, 1500, {0}},
  };
  return stored;
}

class PlayerClick : public MainWindowFixture {
 protected:
  void SetUp() override {
    WriteFile(ThreePlayers());
    game.Open("FreeCell");
    rules.Load();
    TakeTyped();
  }

  // The Player Selection window as the user works it: it opens with the list
  // focused, the user picks list position `position`, leaves the list for OK
  // and presses it. `whileOpen` runs before OK, for a look inside.
  void ChoosePlayer(int position, const std::function<void(PlayerSelection&)>& whileOpen = {}) {
    view.onPlayerSelection = [this, position, whileOpen] {
      PlayerSelection selection = rules.MakePlayerSelection(selectionView, *checking);
      selection.Load();
      selection.Activated();
      selection.PlayerGotFocus();
      selectionView.SelectPlayerListEntry(position);
      selection.PlayerSelectionChanged();
      selection.PlayerLostFocus();
      if (whileOpen) whileOpen(selection);
      ASSERT_TRUE(selection.OKClick());
    };
    rules.PlayerClick();
  }

  FakePlayerSelectionView selectionView;
  FakePasswordChecker checker;
  PasswordChecker* checking = &checker;
};

TEST_F(PlayerClick, KeepsThePlaceThenShowsTheChosenPlayerAtTheirs) {
  view.bounds.left = desk.screen.width - 4500;  // the user moved the window
  view.bounds.top = 1200;

  ChoosePlayer(1, [this](PlayerSelection&) {
    // The place is kept before the window opens; nothing moves or deals yet.
    EXPECT_EQ(Stored().Player(1).RightOffset, 4500);
    EXPECT_EQ(Stored().Player(1).Top, 1200);
    EXPECT_EQ(selectionView.list, (std::vector<std::string>{"Anonymous", "Bob", "Cid"}));
    EXPECT_EQ(view.bounds.top, 1200);
    EXPECT_TRUE(desk.typed.empty());
  });

  EXPECT_EQ(view.playerSelectionOpened, 1);
  EXPECT_EQ(view.bounds.left, desk.screen.width - 5000);
  EXPECT_EQ(view.bounds.top, 700);
  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Bob");
  EXPECT_EQ(view.texts[MainControl::Game], "345");
  EXPECT_EQ(view.list, (std::vector<std::string>{"9", "4"}));
  EXPECT_EQ(view.selection, 0);
  EXPECT_TRUE(view.IsEnabled(MainControl::Skips));
  EXPECT_EQ(data.CurrentPlayer, 2);
  EXPECT_EQ(data.SkipCount, 2);
  EXPECT_EQ(Stored().Header.CurrentPlayer, 2);
  EXPECT_EQ(TakeTyped(), (std::vector<FakeDesk::Typed>{{"FreeCell Game #12", "{F3}"},
                                                       {"Game Number", "{HOME}+{END}345{ENTER}"}}));
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #345");
}

TEST_F(PlayerClick, ALastDealPlayerWithoutSkipsDisablesTheirSteps) {
  ChoosePlayer(2);

  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Cid");
  EXPECT_EQ(view.texts[MainControl::Game], "32000");
  EXPECT_FALSE(view.IsEnabled(MainControl::Next));
  EXPECT_FALSE(view.IsEnabled(MainControl::Skip));
  EXPECT_TRUE(view.list.empty());
  EXPECT_FALSE(view.IsEnabled(MainControl::Skips));
  EXPECT_FALSE(view.IsEnabled(MainControl::Play));
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #32000");
}

TEST_F(PlayerClick, TheSamePlayerComesBackToTheirPlaceHeldOnTheScreen) {
  view.bounds.left = desk.screen.width - 1000;  // partly past the right edge
  view.bounds.top = -300;                       // above the top

  ChoosePlayer(0);

  EXPECT_EQ(view.bounds.left, desk.screen.width - data.FormWidth);
  EXPECT_EQ(view.bounds.top, 0);
  EXPECT_EQ(Stored().Player(1).RightOffset, data.FormWidth);
  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Anonymous");
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #12");  // dealt again
  EXPECT_FALSE(TakeTyped().empty());
}

TEST_F(PlayerClick, AMinimizedWindowIsRestoredBeforeItsPlaceIsKept) {
  view.minimized = true;
  ChoosePlayer(1, [this](PlayerSelection&) { EXPECT_FALSE(view.minimized); });
  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Bob");
}

TEST_F(PlayerClick, TheWindowChecksPasswordsAgainstTheirStoredDigests) {
  // A cheap digest: one iteration, a fixed salt.
  data.Player(2).Password = MakePasswordDigest("open sesame", std::vector<uint8_t>(16, 3), 1);
  // The program's own worker thread, checking with the real digests.
  PasswordWorker worker(PasswordMatchesUnlessStopped,
                        [](std::string_view p) { return MakePasswordDigest(p); }, {});
  checking = &worker;

  ChoosePlayer(1, [this](PlayerSelection& selection) {
    EXPECT_FALSE(selectionView.IsEnabled(PlayerControl::OK));
    struct Case {
      const char* typed;
      bool open;
    };
    for (const Case& c :
         {Case{"open Sesame", false}, Case{"open sesame ", false}, Case{"open sesame", true}}) {
      selection.CurrentPasswordGotFocus();
      selectionView.SetPasswordText(PlayerControl::CurrentPassword, c.typed);
      selection.CurrentPasswordChanged();
      // Leaving for Help waits for the check of the box's text.
      selection.CurrentPasswordLostFocus(PlayerControl::Help);
      EXPECT_EQ(selectionView.IsEnabled(PlayerControl::OK), c.open) << c.typed;
    }
  });

  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Bob");
}

// Dealminder ended from outside (WM_CLOSE, taskkill) while Player Selection
// is open over a highlighted locked player: no one is chosen, FreeCell closes
// and no deal is shown; a password confirmed before is still saved.
TEST_F(PlayerClick, EndedFromOutsideWhileOpenChoosesNoOneAndDealsNothing) {
  struct Case {
    const char* name;
    bool confirmBobsPasswordFirst;
  };
  for (const Case& c :
       {Case{"locked player highlighted", false}, Case{"after a confirmed new password", true}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    data.Player(3).Password = FakePasswordChecker::DigestOf("cid's");
    dataFile.SaveData();
    view.playerSelectionConfirmed = false;
    view.onPlayerSelection = [&] {
      PlayerSelection selection = rules.MakePlayerSelection(selectionView, checker);
      selection.Load();
      selection.Activated();
      selection.PlayerGotFocus();
      if (c.confirmBobsPasswordFirst) {
        selectionView.SelectPlayerListEntry(1);
        selection.PlayerSelectionChanged();
        selection.PlayerLostFocus();
        selection.NewPasswordGotFocus();
        selectionView.SetPasswordText(PlayerControl::NewPassword, "bob's");
        selection.NewPasswordChanged();
        selection.NewPasswordLostFocus();
        selection.ConfirmNewPasswordGotFocus();
        selectionView.SetPasswordText(PlayerControl::ConfirmNewPassword, "bob's");
        selection.ConfirmNewPasswordChanged();
        ASSERT_EQ(checker.jobs.size(), 1u);  // its digest is under way
      } else {
        selectionView.SelectPlayerListEntry(2);
        selection.PlayerSelectionChanged();
        selection.PlayerLostFocus();
        ASSERT_EQ(data.CurrentPlayer, 3);  // highlighted, locked
      }
      // What the main window's close does while the window is open.
      selection.Abandon();
      rules.Unload();
    };
    rules.PlayerClick();

    EXPECT_EQ(data.CurrentPlayer, 1);
    EXPECT_EQ(Stored().Header.CurrentPlayer, 1);
    EXPECT_EQ(Stored().Player(3).CurrentGame, 32000);
    EXPECT_EQ(game.MainTitle(), "");  // closed, and not started again
    for (const FakeDesk::Typed& typed : TakeTyped()) {
      EXPECT_NE(typed.window, "Game Number") << typed.keys;
    }
    EXPECT_NE(view.texts[MainControl::Player], "&Player - Cid");
    EXPECT_NE(view.texts[MainControl::Player], "&Player - Bob");
    EXPECT_EQ(Stored().Player(2).Password,
              c.confirmBobsPasswordFirst ? FakePasswordChecker::DigestOf("bob's") : "");
    EXPECT_TRUE(checker.jobs.empty());
  }
}

TEST_F(PlayerClick, TheButtonShowsEachAmpersandOfTheNameAsItself) {
  struct Case {
    const char* name;
    const char* caption;
  };
  const Case cases[] = {
      {"Tom & Jerry", "&Player - Tom && Jerry"},
      {"&Co", "&Player - &&Co"},
      {"A&&B&", "&Player - A&&&&B&&"},
      {"Plain", "&Player - Plain"},
  };
  for (const Case& c : cases) {
    data.Player(2).Name = c.name;
    ChoosePlayer(1);
    EXPECT_EQ(view.texts[MainControl::Player], c.caption) << c.name;
  }
}

}  // namespace
}  // namespace dlm::test
