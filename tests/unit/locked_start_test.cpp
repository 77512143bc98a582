// The start with a protected player current: FreeCell goes down and the
// Player Selection window comes first; the chosen player's deal follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/password_digest.h"
#include "main_window_fixture.h"
#include "password_checker_fake.h"
#include "player_selection_view_fake.h"

namespace dlm::test {
namespace {

class LockedStart : public MainWindowFixture {
 protected:
  // Anonymous at deal 12; Bob at deal 345 with `password` (none when empty)
  // is current.
  void Start(const std::string& password) {
    AppData stored;
    stored.Header.PlayerCount = 2;
    stored.Header.CurrentPlayer = 2;
    stored.SkipCounts = {0, 0};
    stored.Players = {{"Anonymous", "", 12, 3000, 0, {0}}, {"Bob", "", 345, 5000, 700, {0}}};
    // A cheap digest: one iteration, a fixed salt.
    if (!password.empty()) {
      stored.Players[1].Password = MakePasswordDigest(password, std::vector<uint8_t>(16, 7), 1);
    }
    WriteFile(stored);
    game.Open("FreeCell");
    view.onPlayerSelection = [this] {
      typedBeforeSelection = desk.typed;
      PlayerSelection selection = rules.MakePlayerSelection(selectionView, checker);
      selection.Load();
      selection.Activated();
      selection.PlayerGotFocus();
      selectedOnOpening = selectionView.selection;
      lockedOnOpening = selectionView.IsShown(PlayerControl::CurrentPassword);
      // Bob's password is unknown here: Anonymous is chosen.
      selectionView.SelectPlayerListEntry(0);
      selection.PlayerSelectionChanged();
      selection.PlayerLostFocus();
      ASSERT_TRUE(selection.OKClick());
    };
    rules.Load();
  }

  FakePlayerSelectionView selectionView;
  FakePasswordChecker checker;
  std::vector<FakeDesk::Typed> typedBeforeSelection;
  int selectedOnOpening = -1;
  bool lockedOnOpening = false;
};

TEST_F(LockedStart, AsksForThePasswordBeforeShowingAnythingOfThePlayer) {
  Start("pw");

  EXPECT_EQ(view.playerSelectionOpened, 1);
  // FreeCell was minimized, and no deal was typed, before the window opened.
  EXPECT_EQ(typedBeforeSelection, (std::vector<FakeDesk::Typed>{{"FreeCell", "% N"}}));
  EXPECT_EQ(selectedOnOpening, 1);
  EXPECT_TRUE(lockedOnOpening);
  // The chosen player's deal, in FreeCell restored from its window menu.
  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Anonymous");
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #12");
  const std::vector<FakeDesk::Typed> after(desk.typed.begin() + 1, desk.typed.end());
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front().keys, "% R");
  EXPECT_EQ(Stored().Header.CurrentPlayer, 1);
}

TEST_F(LockedStart, APlayerWithoutAPasswordStartsAsBefore) {
  Start("");

  EXPECT_EQ(view.playerSelectionOpened, 0);
  EXPECT_EQ(view.texts[MainControl::Player], "&Player - Bob");
  EXPECT_EQ(game.MainTitle(), "FreeCell Game #345");
  for (const FakeDesk::Typed& typed : desk.typed) EXPECT_NE(typed.keys, "% N");
}

}  // namespace
}  // namespace dlm::test
