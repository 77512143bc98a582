// The Player Selection window's rules for choosing, adding, renaming and
// removing players, against the fakes of player_selection_fixture.h.
#include "windows/players/player_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "player_selection_fixture.h"

namespace dlm::test {
namespace {

// Runs the rules for choosing, adding, renaming and removing players, and checks that the memory,
// the list shown and the saved file agree afterwards. Answers to prompts and message boxes are
// queued on the fake desktop before the click that asks for them. Counting the file writes tells
// an action that saved from one that changed memory alone. Player numbers start at 1 and list
// positions at 0, hence the many differences of one. Tables build a new Window per case, because
// the actions change the shared player data.
TEST_F(PlayerSelectionWindow, LoadListsThePlayersInOrderAndSelectsTheCurrentOne) {
  // These are the first steps of Open, taken by hand so that Load is seen alone, before activation
  // and focus add their own effects.
  data.Header.CurrentPlayer = 3;
  data.TakeStoredSelection();
  rules.Load();

  EXPECT_EQ(view.list, (Names{"Anonymous", "Ann", "Bob", "Cid", "Dee"}));
  EXPECT_EQ(view.selection, 2);
  // The rules remember who was current when the window opened; RemoveClick later returns to that
  // player.
  EXPECT_EQ(rules.StartingPlayer, 3);
}

// A plain TEST with its own suite name: each case needs a new Window, and GoogleTest does not
// allow TEST and TEST_F in one suite.
TEST(PlayerSelectionControls, FollowTheSelectedPlayerAndTheTypedPassword) {
  struct Case {
    const char* name;
    int16_t player;
    std::string typed;
    bool passwordBoxes;  // false: none shows (Anonymous)
    bool open;
    std::vector<std::string> checked;
  };
  const Case cases[] = {
      {"Anonymous", 1, "", false, true, {}},
      {"no password", 2, "", true, true, {}},
      {"locked, empty box", 4, "", true, false, {}},
      {"locked, wrong password", 4, "x", true, false, {"x"}},
      {"password typed", 4, "c", true, true, {"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.Open(c.player);
    if (!c.typed.empty()) {
      w.Type(PlayerControl::CurrentPassword, c.typed);
      w.checker.AnswerAll(w.rules);
    }
    // Leftover text is put into both boxes without reporting a change, so that the clearing
    // checked below is the work of ConfigurePasswordFields.
    w.view.SetText(PlayerControl::NewPassword, "new");
    w.view.SetText(PlayerControl::ConfirmNewPassword, "new");

    w.rules.ConfigurePasswordFields();

    EXPECT_EQ(w.data.CurrentPlayer, c.player);
    EXPECT_EQ(w.data.SkipCount, w.data.SkipCountOf(c.player));
    // For "c" the list holds a single check, made while typing. Working out the controls again
    // must not ask the checker a second time.
    EXPECT_EQ(w.checker.checked, c.checked);
    EXPECT_FALSE(w.view.IsShown(PlayerControl::ConfirmNewPassword));
    EXPECT_TRUE(w.view.IsEnabled(PlayerControl::OK) == c.open);
    if (!c.passwordBoxes) {
      EXPECT_FALSE(w.view.IsShown(PlayerControl::CurrentPassword));
      EXPECT_FALSE(w.view.IsShown(PlayerControl::NewPassword));
      EXPECT_FALSE(w.view.IsEnabled(PlayerControl::Edit));
      EXPECT_FALSE(w.view.IsEnabled(PlayerControl::Remove));
      // Anonymous can have no password and cannot be renamed or removed, so the checks below do
      // not apply to him.
      continue;
    }
    // For the other players exactly one of the two boxes shows: Current Password while locked, New
    // Password once open.
    EXPECT_EQ(w.view.IsShown(PlayerControl::CurrentPassword), !c.open);
    EXPECT_EQ(w.view.IsShown(PlayerControl::NewPassword), c.open);
    EXPECT_EQ(w.view.IsEnabled(PlayerControl::Edit), c.open);
    EXPECT_EQ(w.view.IsEnabled(PlayerControl::Remove), c.open);
    EXPECT_EQ(w.view.texts[PlayerControl::NewPassword], "");
    EXPECT_EQ(w.view.texts[PlayerControl::ConfirmNewPassword], "");
  }
}

TEST_F(PlayerSelectionWindow, ALockedPlayerCannotBeChosenRenamedOrRemoved) {
  Open(4);
  const AppData before = data;
  ASSERT_TRUE(view.IsShown(PlayerControl::CurrentPassword));
  EXPECT_TRUE(checker.checked.empty());  // an empty box is never checked

  // Enter reaches OK even while it is disabled.
  EXPECT_FALSE(rules.OKClick());
  rules.EditClick();
  rules.RemoveClick();

  EXPECT_EQ(files.writes, 0);
  // No prompt and no message: the refusal comes before the user is asked anything.
  EXPECT_TRUE(desk.prompts.empty());
  EXPECT_TRUE(desk.messages.empty());
  EXPECT_EQ(data, before);
}

TEST_F(PlayerSelectionWindow, AnonymousIsNeverRenamedOrRemovedEvenWithItsButtonsEnabled) {
  Open(1);
  // The buttons are enabled by force, so the rules themselves must refuse Anonymous instead of
  // relying on disabled controls.
  view.Enable(PlayerControl::Edit, true);
  view.Enable(PlayerControl::Remove, true);
  // A Yes is ready, so if RemoveClick did ask, Anonymous would be gone and the list of names would
  // show it.
  desk.messageAnswers = {MessageResult::Yes};

  rules.EditClick();
  rules.RemoveClick();

  EXPECT_EQ(PlayerNames(), (Names{"Anonymous", "Ann", "Bob", "Cid", "Dee"}));
  EXPECT_TRUE(desk.prompts.empty());
  EXPECT_TRUE(desk.messages.empty());
  EXPECT_EQ(files.writes, 0);
}

TEST_F(PlayerSelectionWindow, SelectionChangeResetsThePasswordBoxOnlyForAnotherPlayer) {
  Open(2);
  view.SetText(PlayerControl::CurrentPassword, "typed");
  view.SetText(PlayerControl::NewPassword, "new");

  // Ann is still selected. Treating this as a change would wipe a password while the user types
  // it.
  rules.PlayerSelectionChanged();  // a notification without a change
  EXPECT_EQ(view.texts[PlayerControl::CurrentPassword], "typed");
  EXPECT_EQ(view.texts[PlayerControl::NewPassword], "new");

  view.SelectPlayerListEntry(3);
  rules.PlayerSelectionChanged();
  // What was typed for one player must not be carried over to the next, where it could be checked
  // or stored for the wrong person.
  EXPECT_EQ(view.texts[PlayerControl::CurrentPassword], "");
  EXPECT_EQ(view.texts[PlayerControl::NewPassword], "");
  EXPECT_EQ(data.CurrentPlayer, 4);
  EXPECT_TRUE(view.IsShown(PlayerControl::CurrentPassword));
  EXPECT_FALSE(view.IsEnabled(PlayerControl::OK));
  EXPECT_TRUE(checker.checked.empty());
  // The stored current player follows only when the list loses the focus.
  EXPECT_EQ(data.Header.CurrentPlayer, 2);

  view.SetText(PlayerControl::CurrentPassword, "c");
  // Cid is selected already, so this repeated notice keeps the "c" in the box, just as it did for
  // Ann's text.
  rules.PlayerSelectionChanged();
  EXPECT_EQ(view.texts[PlayerControl::CurrentPassword], "c");
  EXPECT_EQ(files.writes, 0);
}

TEST(PlayerSelectionFocus, LeavingTheListStoresThePlayerAndForgetsTriesOnlyForAnother) {
  struct Case {
    int position;
    int16_t failedTries;
  };
  // Position 3 is Cid, who was current at opening, so his two tries stay. Otherwise leaving and
  // re-entering the list would give him fresh tries. Positions 1 and 0 are other players and start
  // at 0.
  const Case cases[] = {{3, 2}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Window w;
    w.Open(4);
    w.rules.FailedTries = 2;
    w.view.SelectPlayerListEntry(c.position);
    w.rules.PlayerSelectionChanged();

    w.rules.PlayerLostFocus();

    EXPECT_EQ(w.data.Header.CurrentPlayer, c.position + 1);
    EXPECT_EQ(w.rules.SelectedPlayer, c.position + 1);
    EXPECT_EQ(w.rules.FailedTries, c.failedTries);
    EXPECT_EQ(w.data.CurrentPlayer, c.position + 1);
    // Leaving the list changes memory alone; OK writes the choice to the file.
    EXPECT_EQ(w.files.writes, 0);
  }
}

TEST_F(PlayerSelectionWindow, ActivationForgetsTriesAndTakesTheSelection) {
  Open(2);
  rules.FailedTries = 2;
  // The highlight moves without a change notice, so the rules can learn of it only by reading the
  // list on activation.
  view.SelectPlayerListEntry(4);

  rules.Activated();

  EXPECT_EQ(rules.FailedTries, 0);
  EXPECT_EQ(rules.SelectedPlayer, 5);
  EXPECT_EQ(data.CurrentPlayer, 5);
  // Dee's skip count, the fifth entry of the fixture's counts, follows together with the player.
  EXPECT_EQ(data.SkipCount, 2);
}

TEST_F(PlayerSelectionWindow, AddStartsANewPlayerAtDealOneWhereTheSelectedPlayerIs) {
  Open(2);
  // Bob's window position is 5000 and 700, Ann's 4000 and 100. With the two differing, the new
  // record shows which of them it was taken from.
  Choose(2);  // Bob, not the starting player
  desk.textAnswers = {"  Eve  "};

  rules.AddClick();

  ASSERT_EQ(desk.prompts.size(), 1u);
  EXPECT_EQ(desk.prompts[0].prompt, "New Player Name: ");
  EXPECT_EQ(desk.prompts[0].title, "New Player");
  EXPECT_EQ(desk.prompts[0].defaultText, "");
  EXPECT_EQ(desk.prompts[0].maxLength, kMaxPlayerNameLength);
  EXPECT_TRUE(desk.messages.empty());
  // Eve starts at deal 1 without a password, with Bob's position and a skip list holding a single
  // 0, as Anonymous has in the fixture.
  const PlayerRecord eve{"Eve", "", 1, 5000, 700, {0}};
  ASSERT_EQ(data.Players.size(), 6u);
  EXPECT_EQ(data.Players.back(), eve);
  EXPECT_EQ(data.SkipCounts.back(), 0);
  // The number of players is kept in memory and in the header, and must also match the lengths of
  // Players and SkipCounts. An addition has to change them all.
  EXPECT_EQ(data.PlayerCount, 6);
  EXPECT_EQ(data.Header.PlayerCount, 6);
  EXPECT_EQ(view.list.back(), "Eve");
  EXPECT_EQ(view.selection, 5);
  EXPECT_EQ(data.CurrentPlayer, 6);
  EXPECT_EQ(data.SkipCount, 0);
  EXPECT_TRUE(view.IsShown(PlayerControl::NewPassword));
  EXPECT_EQ(view.focus, PlayerControl::OK);
  AppData saved = Saved();
  // The file is decoded and compared whole, so a new player saved without the matching skip count
  // would be noticed.
  EXPECT_EQ(saved.Players, data.Players);
  EXPECT_EQ(saved.SkipCounts, data.SkipCounts);
  EXPECT_EQ(saved.Header.PlayerCount, 6);
}

TEST(PlayerSelectionAdd, TakesTheTypedNameOrRefusesItUnchanged) {
  const std::string longest(kMaxPlayerNameLength, 'y');
  struct Case {
    std::string typed;
    std::string added;    // "" when nothing is added
    std::string message;  // "" when none shows
  };
  // The blanks go before the cut: two blanks and 64 letters, cut first, would leave 62 letters.
  // They go again after it: 63 letters and " end" are cut to 64 characters ending in a blank,
  // which leaves 63.
  const Case cases[] = {
      {"  Eve  ", "Eve", ""},
      {"ann", "ann", ""},  // names are case-sensitive
      {"ANN", "ANN", ""},
      {"Ann", "", "Ann already exists. Name not added."},
      {"  Ann ", "", "Ann already exists. Name not added."},
      {"Anonymous", "", "Anonymous already exists. Name not added."},
      {"", "", ""},  // Cancel
      {"   ", "", ""},
      {std::string(70, 'x'), std::string(kMaxPlayerNameLength, 'x'), ""},
      {"  " + longest + "  ", longest, ""},
      // The cut leaves a blank at the end, which goes too.
      {std::string(kMaxPlayerNameLength - 1, 'z') + " end", std::string(63, 'z'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    Window w;
    w.Open(2);
    const AppData before = w.data;
    const Names listBefore = w.view.list;
    w.desk.textAnswers = {c.typed};

    w.rules.AddClick();

    if (c.message.empty()) {
      EXPECT_TRUE(w.desk.messages.empty());
    } else {
      ASSERT_EQ(w.desk.messages.size(), 1u);
      EXPECT_EQ(w.desk.messages[0].text, c.message);
      EXPECT_EQ(w.desk.messages[0].style, MessageStyle::Ok);
      EXPECT_EQ(w.desk.messages[0].title, "Duplicate Name");
    }
    if (c.added.empty()) {
      // Cancel, blanks and a duplicate end alike: neither the data nor the list nor the file has
      // changed. The message is all that sets the duplicate apart.
      EXPECT_EQ(w.data, before);
      EXPECT_EQ(w.view.list, listBefore);
      EXPECT_EQ(w.files.writes, 0);
      continue;
    }
    EXPECT_EQ(w.data.Players.back().Name, c.added);
    EXPECT_EQ(w.view.list.back(), c.added);
    EXPECT_EQ(w.Saved().Players.back().Name, c.added);
  }
}

// A name is stored exactly as typed or not at all: one that Windows would
// store with "?" for some characters ("Иван" as "????"), or that holds a
// control character (a name of one tab looks empty), is refused, by Add and
// by Edit alike.
TEST_F(PlayerSelectionWindow, ANameThatCannotBeStoredAsTypedIsRefused) {
  struct Case {
    const char* name;
    std::string typed;
    // Four question marks are also a name someone could type. This report from the desktop is what
    // tells a lost character from a typed one.
    std::string unkept;  // what the desktop says the code page lacks
    std::string messagePart;
  };
  const Case cases[] = {
      {"Cyrillic", "????", "U+0418 U+0432 U+0430 U+043D", "U+0418 U+0432 U+0430 U+043D"},
      {"one character lost", "Ann?", "U+4E00", "U+4E00"},
      {"a tab alone", "\t", "", "control character"},
      {"a tab inside", "Ann\tB", "", "control character"},
      {"another control character", "A\x01", "", "control character"},
      {"delete", "A\x7F", "", "control character"},
  };
  for (const Case& c : cases) {
    // Both ways of giving a name run through the same cases, so a check made in just one of them
    // fails here.
    for (const bool edit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (edit ? ", Edit" : ", Add"));
      Window w;
      w.Open(3);
      const AppData before = w.data;
      w.desk.textAnswers = {c.typed};
      w.desk.unkeptInNextName = c.unkept;

      if (edit) {
        w.rules.EditClick();
      } else {
        w.rules.AddClick();
      }

      ASSERT_EQ(w.desk.messages.size(), 1u);
      EXPECT_EQ(w.desk.messages[0].title, kNameTitle);
      EXPECT_NE(w.desk.messages[0].text.find(c.messagePart), std::string::npos)
          << w.desk.messages[0].text;
      // The reason is shared by both actions, but the ending must say which of them did not
      // happen.
      EXPECT_NE(w.desk.messages[0].text.find(edit ? "Name not changed." : "Name not added."),
                std::string::npos);
      EXPECT_EQ(w.data, before);
      EXPECT_EQ(w.files.writes, 0);
    }
  }
  // What stays a name: blanks, punctuation, the code page's own letters.
  Window w;
  w.Open(2);
  // The byte EB is 235, or -21 where char is signed. A control character test that compares signed
  // values with 32 would wrongly refuse this name.
  w.desk.textAnswers = {"Zo\xEB O'Neil-Smith"};
  w.rules.AddClick();
  EXPECT_TRUE(w.desk.messages.empty());
  EXPECT_EQ(w.data.Players.back().Name, "Zo\xEB O'Neil-Smith");
}

TEST_F(PlayerSelectionWindow, AnOverlongNameIsCheckedAsItIsCut) {
  Open(1);
  // Both names are cut to the same 64 letters. Comparing the 80 typed letters with the stored name
  // would find no duplicate and add a second player of that name.
  desk.textAnswers = {std::string(70, 'x'), std::string(80, 'x')};

  rules.AddClick();
  rules.AddClick();

  // Five players and the first addition; the second was refused.
  EXPECT_EQ(data.PlayerCount, 6);
  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].text,
            std::string(kMaxPlayerNameLength, 'x') + " already exists. Name not added.");
}

TEST(PlayerSelectionEdit, RenamesTheSelectedPlayerOrChangesNothing) {
  struct Case {
    std::string typed;
    std::string name;     // Bob's name afterwards
    std::string message;  // "" when none shows
  };
  // Typing the player's own name again is no duplicate, though it is in the list, and shows no
  // message. "bob" is a different name and renames him.
  const Case cases[] = {
      {" Robert  ", "Robert", ""},
      {"bob", "bob", ""},
      {std::string(70, 'r'), std::string(kMaxPlayerNameLength, 'r'), ""},
      {"Bob", "Bob", ""},  // the same name
      {"  Bob ", "Bob", ""},
      {"", "Bob", ""},  // Cancel
      {"  ", "Bob", ""},
      {"Ann", "Bob", "Ann already exists.  Name not changed."},
      {"Anonymous", "Bob", "Anonymous already exists.  Name not changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    Window w;
    w.Open(3);
    w.desk.textAnswers = {c.typed};

    w.rules.EditClick();

    ASSERT_EQ(w.desk.prompts.size(), 1u);
    EXPECT_EQ(w.desk.prompts[0].prompt, "Name: ");
    EXPECT_EQ(w.desk.prompts[0].title, "Edit Player");
    EXPECT_EQ(w.desk.prompts[0].defaultText, "Bob");
    if (c.message.empty()) {
      EXPECT_TRUE(w.desk.messages.empty());
    } else {
      ASSERT_EQ(w.desk.messages.size(), 1u);
      EXPECT_EQ(w.desk.messages[0].text, c.message);
      EXPECT_EQ(w.desk.messages[0].style, MessageStyle::Ok);
      EXPECT_EQ(w.desk.messages[0].title, "Duplicate Name");
    }
    EXPECT_EQ(w.PlayerNames(), (Names{"Anonymous", "Ann", c.name, "Cid", "Dee"}));
    // The new name must replace the old one at the same position in the list, with the selection
    // left on it.
    EXPECT_EQ(w.view.list, w.PlayerNames());
    EXPECT_EQ(w.view.selection, 2);
    const bool renamed = c.name != "Bob";
    // An unchanged name is not written, even if it was typed again with blanks around it.
    EXPECT_EQ(w.files.writes, renamed ? 1 : 0);
    if (renamed) {
      EXPECT_EQ(w.Saved().Players, w.data.Players);
    }
  }
}

TEST_F(PlayerSelectionWindow, RemoveAnsweredNoChangesNothing) {
  Open(2);
  Choose(2);
  // Copied after the choice, since choosing Bob has already changed the current player; the
  // comparison below is about the removal alone.
  const AppData before = data;
  desk.messageAnswers = {MessageResult::No};

  rules.RemoveClick();

  ASSERT_EQ(desk.messages.size(), 1u);
  EXPECT_EQ(desk.messages[0].text, "Do you really want to remove Bob?");
  EXPECT_EQ(desk.messages[0].style, MessageStyle::YesNo);
  EXPECT_EQ(desk.messages[0].title, "Remove Player");
  EXPECT_EQ(data, before);
  EXPECT_EQ(view.list.size(), 5u);
  EXPECT_EQ(view.selection, 2);
  EXPECT_EQ(files.writes, 0);
}

TEST(PlayerSelectionRemove, MovesLaterPlayersUpAndReturnsToTheStartingPlayer) {
  struct Case {
    const char* name;
    int16_t starting;
    int16_t removed;
    Names after;
    int16_t startingAfter;  // also the selected and the current player
    bool okAfter;
  };
  // Removing a lower number moves the starting player down by one: starting 5, removed 2, gives 4.
  // Removing a higher number leaves it alone, and removing the starting player falls back to
  // Anonymous, 1.
  const Case cases[] = {
      {"before the starting player", 3, 2, {"Anonymous", "Bob", "Cid", "Dee"}, 2, true},
      {"the starting player", 3, 3, {"Anonymous", "Ann", "Cid", "Dee"}, 1, true},
      {"after the starting player", 3, 4, {"Anonymous", "Ann", "Bob", "Dee"}, 3, true},
      {"the last", 3, 5, {"Anonymous", "Ann", "Bob", "Cid"}, 3, true},
      {"the starting player, last", 5, 5, {"Anonymous", "Ann", "Bob", "Cid"}, 1, true},
      {"the first after Anonymous", 5, 2, {"Anonymous", "Bob", "Cid", "Dee"}, 4, true},
      {"just before the starting player", 2, 3, {"Anonymous", "Ann", "Cid", "Dee"}, 2, true},
      {"Anonymous starting", 1, 4, {"Anonymous", "Ann", "Bob", "Dee"}, 1, true},
      // A removal does not open the locked starting player.
      {"before a locked starting player", 4, 2, {"Anonymous", "Bob", "Cid", "Dee"}, 3, false},
  };
  const AppData original = FivePlayers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    w.Open(c.starting);
    // Number 4 is Cid, who must be opened with his password first, or RemoveClick would refuse
    // him.
    w.Choose(c.removed - 1, c.removed == 4 ? "c" : "");
    w.desk.messageAnswers = {MessageResult::Yes};

    w.rules.RemoveClick();

    ASSERT_EQ(w.PlayerNames(), c.after);
    // Each remaining player's record and skip count moved up intact.
    for (size_t i = 0; i < c.after.size(); ++i) {
      for (size_t j = 0; j < original.Players.size(); ++j) {
        // Players are matched by name, because their numbers have shifted. With Ann removed, Bob's
        // record moves from index 2 to 1 and his skip count must move along.
        if (original.Players[j].Name != c.after[i]) continue;
        EXPECT_EQ(w.data.Players[i], original.Players[j]);
        EXPECT_EQ(w.data.SkipCounts[i], original.SkipCounts[j]);
      }
    }
    EXPECT_EQ(w.data.SkipCounts.size(), 4u);
    EXPECT_EQ(w.data.PlayerCount, 4);
    EXPECT_EQ(w.data.Header.PlayerCount, 4);
    EXPECT_EQ(w.view.list, c.after);
    EXPECT_EQ(w.rules.StartingPlayer, c.startingAfter);
    // The header must follow the shift too. If it kept the old number, the next start would show
    // the player after the intended one.
    EXPECT_EQ(w.data.Header.CurrentPlayer, c.startingAfter);
    EXPECT_EQ(w.view.selection, c.startingAfter - 1);
    EXPECT_EQ(w.data.CurrentPlayer, c.startingAfter);
    EXPECT_EQ(w.data.SkipCount, w.data.SkipCountOf(c.startingAfter));
    // Cid is locked again when he is the starting player returned to: opening Ann to remove her
    // says nothing about his password.
    EXPECT_EQ(w.view.IsEnabled(PlayerControl::OK), c.okAfter);
    // One write covers the removal and the new current player, so the file never holds the one
    // without the other.
    EXPECT_EQ(w.files.writes, 1);
    const AppData saved = w.Saved();
    EXPECT_EQ(saved.Header, w.data.Header);
    EXPECT_EQ(saved.SkipCounts, w.data.SkipCounts);
    EXPECT_EQ(saved.Players, w.data.Players);
  }
}

TEST_F(PlayerSelectionWindow, OkMakesTheSelectedPlayerCurrentAndSaves) {
  Open(3);
  // Enter while the list still has the focus: no focus-lost first.
  rules.PlayerGotFocus();
  // The list never reports losing the focus here, so the header still says 3 until OKClick takes
  // the selection over itself.
  view.SelectPlayerListEntry(4);
  rules.PlayerSelectionChanged();

  EXPECT_TRUE(rules.OKClick());

  EXPECT_EQ(data.CurrentPlayer, 5);
  EXPECT_EQ(data.SkipCount, 2);
  EXPECT_EQ(data.Header.CurrentPlayer, 5);
  EXPECT_EQ(files.writes, 1);
  // Read back from the file: the choice must be in the header before the data is written.
  EXPECT_EQ(Saved().Header.CurrentPlayer, 5);
}

TEST_F(PlayerSelectionWindow, DuplicateNameComparesWholeNamesExactly) {
  Open(1);
  EXPECT_TRUE(rules.DuplicateName("Anonymous"));
  EXPECT_TRUE(rules.DuplicateName("Dee"));
  EXPECT_FALSE(rules.DuplicateName("dee"));
  EXPECT_FALSE(rules.DuplicateName("De"));
  // The comparison does not trim. AddClick refuses "  Ann " as a duplicate because it removes the
  // blanks before asking.
  EXPECT_FALSE(rules.DuplicateName("Dee "));
}

}  // namespace
}  // namespace dlm::test
