// The password boxes of the Player Selection window: the current password
// with its checks off the window's thread, wrong tries, and setting,
// confirming and removing a password. Cid's password is "c".
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player_selection_fixture.h"

namespace dlm::test {
namespace {

// Drives the window's password rules through keystrokes and focus moves, then reads the outcome
// from the fake view, desktop and file. The checker's answers arrive when a test calls AnswerAll
// or AnswerOne, or when the rules wait for one, so a test decides what happens between a key and
// its answer. Open comes first in each test, because it loads the list and settles the current
// player. Players are numbered from 1 and list positions from 0, so Open(4) and Choose(3) both
// mean Cid. Tables build a new PasswordWindow per case, so tries, beeps and writes start afresh.
enum class BoxState { Open, Locked, Entering };

// Names a state for the failure messages. The return after the switch serves a value that is none
// of the enumerators.
const char* NameOf(BoxState state) {
  switch (state) {
    case BoxState::Open: return "open";
    case BoxState::Locked: return "locked";
    case BoxState::Entering: return "entering a new password";
  }
  return "?";
}

// The state the controls show; fails the test when they agree on none.
BoxState StateOf(FakePlayerSelectionView& view) {
  auto shown = [&](PlayerControl c) { return view.IsShown(c); };
  auto enabled = [&](PlayerControl c) { return view.IsEnabled(c); };
  // Stands for all three buttons being enabled, so it fits the open state alone. The other two
  // states test each button by itself, since the negation of this would already hold with one
  // button disabled.
  const bool buttons =
      enabled(PlayerControl::OK) && enabled(PlayerControl::Edit) && enabled(PlayerControl::Remove);
  const bool listAndAdd = enabled(PlayerControl::Player) && enabled(PlayerControl::Add);
  EXPECT_TRUE(enabled(PlayerControl::Help));
  // While locked, the list and Add stay enabled, so the user can still go to another player
  // without knowing the password.
  if (shown(PlayerControl::CurrentPassword) && !shown(PlayerControl::NewPassword) &&
      !shown(PlayerControl::ConfirmNewPassword) && !enabled(PlayerControl::OK) &&
      !enabled(PlayerControl::Edit) && !enabled(PlayerControl::Remove) && listAndAdd) {
    return BoxState::Locked;
  }
  // While a new password is being entered, the list and Add are disabled too. That is what
  // separates this state from a locked one besides the boxes shown.
  if (shown(PlayerControl::NewPassword) && shown(PlayerControl::ConfirmNewPassword) &&
      !enabled(PlayerControl::OK) && !enabled(PlayerControl::Edit) &&
      !enabled(PlayerControl::Remove) && !enabled(PlayerControl::Player) &&
      !enabled(PlayerControl::Add)) {
    return BoxState::Entering;
  }
  // Anonymous shows no New Password box and so fits none of the three states; call this for
  // players 2 and up. The expectation does not stop the test, so Open is returned even after it
  // fails.
  EXPECT_TRUE(!shown(PlayerControl::CurrentPassword) && shown(PlayerControl::NewPassword) &&
              !shown(PlayerControl::ConfirmNewPassword) && buttons && listAndAdd)
      << "the controls show no state";
  return BoxState::Open;
}

// Kept apart from the test fixture so that a table can create a fresh window for each case and
// pass it to the case's function.
struct PasswordWindow : Window {
  // Erases the last character of `box`'s text, as Backspace does.
  void Erase(PlayerControl box) {
    // The box must hold text, since pop_back on an empty string is undefined. Unlike Type, this
    // moves no focus, so the box should already have it.
    view.texts[box].pop_back();
    if (box == PlayerControl::CurrentPassword) rules.CurrentPasswordChanged();
    if (box == PlayerControl::NewPassword) rules.NewPasswordChanged();
    if (box == PlayerControl::ConfirmNewPassword) rules.ConfirmNewPasswordChanged();
  }
  // Types a new password and its confirmation, and lets the digest come.
  void SetPassword(const std::string& password) {
    Type(PlayerControl::NewPassword, password);
    // The last character makes both texts equal, which confirms the password, empties both boxes
    // and moves the focus to OK.
    Type(PlayerControl::ConfirmNewPassword, password);
    // For a single blank no digest was asked for, so there is nothing to answer here.
    checker.AnswerAll(rules);
  }
};

// The fixture is itself a window, so tests with one window call Open and Type directly, while
// table tests leave it unused.
class PlayerPasswords : public ::testing::Test, public PasswordWindow {};

TEST_F(PlayerPasswords, StatesAndTheirMoves) {
  struct Case {
    const char* move;
    int16_t player;
    BoxState from;
    std::function<void(PasswordWindow&)> act;
    BoxState to;
  };
  using P = PasswordWindow;
  // "cc" passes through the right password "c" on its way, yet must end locked, because the box no
  // longer holds "c" when the answers come.
  const Case cases[] = {
      {"the right current password", 4, BoxState::Locked, [](P& t) { t.Choose(3, "c"); },
       BoxState::Open},
      {"a wrong current password", 4, BoxState::Locked, [](P& t) { t.Choose(3, "cc"); },
       BoxState::Locked},
      {"typing into New Password", 2, BoxState::Open,
       [](P& t) { t.Type(PlayerControl::NewPassword, "n"); }, BoxState::Entering},
      {"emptying New Password", 2, BoxState::Open,
       [](P& t) {
         t.Type(PlayerControl::NewPassword, "n");
         t.Erase(PlayerControl::NewPassword);
       },
       BoxState::Open},
      {"confirming a new password", 2, BoxState::Open, [](P& t) { t.SetPassword("n"); },
       BoxState::Open},
      {"another player, without a password", 4, BoxState::Locked, [](P& t) { t.Choose(1); },
       BoxState::Open},
      {"another player, with one", 2, BoxState::Open, [](P& t) { t.Choose(3); }, BoxState::Locked},
      {"back to the opened player: typed anew", 4, BoxState::Locked,
       [](P& t) {
         t.Choose(3, "c");
         t.Choose(1);
         // No password is given this time, so Cid's box stays empty. Having been opened earlier in
         // the same window must not count.
         t.Choose(3);
       },
       BoxState::Locked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    P t;
    t.Open(c.player);
    // The starting state is asserted first; otherwise a case whose two states are equal could pass
    // although its move started from the wrong place.
    ASSERT_EQ(StateOf(t.view), c.from) << NameOf(StateOf(t.view));
    c.act(t);
    EXPECT_EQ(StateOf(t.view), c.to) << NameOf(StateOf(t.view));
  }
}

TEST_F(PlayerPasswords, TheRightPasswordOpensThePlayerAndMovesTheFocusToOk) {
  Open(4);
  Type(PlayerControl::CurrentPassword, "c");
  // Typing only hands the text to the checker. The fake holds the answer back until AnswerAll,
  // which stands for the time a real check takes.
  EXPECT_FALSE(view.IsEnabled(PlayerControl::OK));  // the answer has not come yet

  checker.AnswerAll(rules);

  EXPECT_EQ(view.focus, PlayerControl::OK);
  EXPECT_TRUE(view.IsEnabled(PlayerControl::OK));
  EXPECT_TRUE(view.IsEnabled(PlayerControl::Edit));
  EXPECT_TRUE(view.IsEnabled(PlayerControl::Remove));
  EXPECT_EQ(checker.checked, (std::vector<std::string>{"c"}));
  // The answer came by itself, so nothing had to block for it.
  EXPECT_TRUE(checker.waits.empty());
}

// Once a player is open the hidden Current Password box holds no password;
// the player stays open all the same, and leaving the box for OK is no try.
TEST_F(PlayerPasswords, AnOpenPlayersHiddenBoxHoldsNoPassword) {
  struct Case {
    const char* name;
    std::function<void(PasswordWindow&)> open;
  };
  using P = PasswordWindow;
  const Case cases[] = {
      {"the right current password",
       [](P& t) {
         t.Type(PlayerControl::CurrentPassword, "c");
         t.checker.AnswerAll(t.rules);
         // The rules moved the focus to OK themselves. This reports the loss as the real window
         // would, with the box already emptied, and it must not be taken for a try with an empty
         // password.
         t.rules.CurrentPasswordLostFocus(PlayerControl::OK);
       }},
      {"a confirmed new password",
       [](P& t) {
         t.Type(PlayerControl::CurrentPassword, "c");
         t.checker.AnswerAll(t.rules);
         t.rules.CurrentPasswordLostFocus(PlayerControl::OK);
         t.SetPassword("new one");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P t;
    t.Open(4);
    c.open(t);
    EXPECT_FALSE(t.view.IsShown(PlayerControl::CurrentPassword));
    for (PlayerControl box : {PlayerControl::CurrentPassword, PlayerControl::NewPassword,
                              PlayerControl::ConfirmNewPassword}) {
      // The boxes are emptied even when hidden, so no typed password stays behind in a control.
      EXPECT_EQ(t.view.texts[box], "");
    }
    EXPECT_EQ(t.rules.FailedTries, 0);
    EXPECT_EQ(t.desk.beeps, 0);
    // Help opened and closed: the window is activated again.
    t.rules.Activated();
    // Activation works out the controls again. It must remember that the player is open, since the
    // empty box can no longer prove it.
    EXPECT_TRUE(t.view.IsEnabled(PlayerControl::OK));
    EXPECT_FALSE(t.view.IsShown(PlayerControl::CurrentPassword));
    EXPECT_TRUE(t.rules.OKClick());
  }
}

// Enter right after the last character comes before the check's answer; it
// reaches the still disabled OK, which waits for the answer.
TEST_F(PlayerPasswords, EnterBeforeTheAnswerWaitsForTheCheck) {
  struct Case {
    const char* typed;
    bool chosen;
  };
  for (const Case& c : {Case{"c", true}, Case{"x", false}}) {
    SCOPED_TRACE(c.typed);
    PasswordWindow t;
    // Starting from Anonymous makes the choice of Cid a real change, so the saved current player
    // of 4 can come only from this OK.
    t.Open(1);
    t.Choose(3);
    t.Type(PlayerControl::CurrentPassword, c.typed);
    ASSERT_FALSE(t.view.IsEnabled(PlayerControl::OK));

    EXPECT_EQ(t.rules.OKClick(), c.chosen);

    // A right and a wrong password both cost one wait: until the answer is there, the rules cannot
    // tell them apart.
    EXPECT_EQ(t.checker.waits.size(), 1u);
    EXPECT_EQ(t.view.IsEnabled(PlayerControl::OK), c.chosen);
    EXPECT_EQ(t.files.writes, c.chosen ? 1 : 0);
    if (c.chosen) {
      EXPECT_EQ(t.Saved().Header.CurrentPlayer, 4);
    }
    // The wait cursor must be gone after a refusal as well as after a success.
    EXPECT_EQ(t.view.busy, false);
  }
}

// Whether a box is empty is asked by its length: no password is fetched for it.
TEST_F(PlayerPasswords, TypingANewPasswordFetchesItOnlyToCompareItWhole) {
  Open(2);
  Type(PlayerControl::NewPassword, "secret");
  Type(PlayerControl::ConfirmNewPassword, "secre");
  // Five characters against six: the lengths already differ, so neither text has to be read.
  EXPECT_EQ(view.passwordReads, 0);
  Type(PlayerControl::ConfirmNewPassword, "t");
  // The sixth character makes the lengths equal, and now each box is read once for the comparison.
  EXPECT_EQ(view.passwordReads, 2);
  EXPECT_EQ(checker.digested, (std::vector<std::string>{"secret"}));
}

TEST_F(PlayerPasswords, AnAnswerCountsOnlyForTheTextTheBoxHoldsNow) {
  struct Case {
    const char* name;
    std::function<void(PasswordWindow&)> act;
    bool open;
  };
  using P = PasswordWindow;
  const Case cases[] = {
      {"typed on past the password",
       [](P& t) {
         t.Type(PlayerControl::CurrentPassword, "cx");
         t.checker.AnswerAll(t.rules);  // "c" would match, "cx" does not
       },
       false},
      {"the right answer after another key",
       [](P& t) {
         t.Type(PlayerControl::CurrentPassword, "c");
         // The ticket is kept before the next key, so that the answer for "c" can be delivered
         // late, when the box already holds "cx".
         const uint64_t forC = t.checker.NewestTicket();
         t.Type(PlayerControl::CurrentPassword, "x");
         t.checker.AnswerOne(t.rules, forC);
       },
       false},
      {"the right answer after another player",
       [](P& t) {
         t.Type(PlayerControl::CurrentPassword, "c");
         t.MoveFocus(PlayerControl::CurrentPassword, PlayerControl::Player);
         // Going to Ann and back empties the box. The answer for "c" then concerns the right
         // player but a text that is gone, so it must not open Cid.
         t.view.SelectPlayerListEntry(1);
         t.rules.PlayerSelectionChanged();
         t.view.SelectPlayerListEntry(3);
         t.rules.PlayerSelectionChanged();
         t.checker.AnswerAll(t.rules);
       },
       false},
      {"back to the password before the answers",
       [](P& t) {
         t.Type(PlayerControl::CurrentPassword, "cx");
         // The box holds "c" again before any answer was given, so a match for "c" now counts
         // although "cx" was typed in between.
         t.Erase(PlayerControl::CurrentPassword);
         t.checker.AnswerAll(t.rules);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P t;
    t.Open(4);
    c.act(t);
    EXPECT_EQ(t.view.IsEnabled(PlayerControl::OK), c.open);
    // The box hides exactly when the player opens, so both checks must agree in each case.
    EXPECT_EQ(t.view.IsShown(PlayerControl::CurrentPassword), !c.open);
  }
}

TEST_F(PlayerPasswords, AnEmptyTextIsNeverChecked) {
  Open(4);
  Type(PlayerControl::CurrentPassword, "x");
  Erase(PlayerControl::CurrentPassword);
  checker.AnswerAll(rules);
  // Leaving an empty box for Help is a wrong try without asking the checker: the tries go from 0
  // to 1 while "x" remains the one text checked.
  MoveFocus(PlayerControl::CurrentPassword, PlayerControl::Help);

  EXPECT_EQ(checker.checked, (std::vector<std::string>{"x"}));
  EXPECT_TRUE(checker.waits.empty());
  EXPECT_EQ(rules.FailedTries, 1);
}

TEST_F(PlayerPasswords, LeavingCurrentPasswordCountsWrongTriesByWhereTheFocusGoes) {
  struct Case {
    const char* typed;
    std::optional<PlayerControl> to;  // none: another program
    bool answered;                    // the check's answer came before
    int16_t failedTries;
    int beeps;
    PlayerControl focus;
    // A wait is needed only when the answer is still missing and the focus goes to Help. Going to
    // the list, to Add or to another program needs no verdict.
    size_t waits;
    bool open;
  };
  const Case cases[] = {
      {"x", PlayerControl::Player, true, 0, 0, PlayerControl::Player, 0, false},
      {"x", PlayerControl::Add, false, 0, 0, PlayerControl::Add, 0, false},
      {"x", PlayerControl::Help, true, 2, 1, PlayerControl::CurrentPassword, 0, false},
      {"x", PlayerControl::Help, false, 2, 1, PlayerControl::CurrentPassword, 1, false},
      {"", PlayerControl::Help, true, 2, 1, PlayerControl::CurrentPassword, 0, false},
      {"c", PlayerControl::Help, false, 0, 0, PlayerControl::Help, 1, true},
      {"x", std::nullopt, false, 1, 0, PlayerControl::Help, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\", to " +
                 (c.to ? std::to_string(static_cast<int>(*c.to)) : "another program"));
    PasswordWindow t;
    t.Open(4);
    // Starting at one try tells three outcomes apart: 0 means forgotten, 1 untouched and 2
    // counted. Starting at zero, forgotten and untouched would look the same.
    t.rules.FailedTries = 1;
    t.Type(PlayerControl::CurrentPassword, c.typed);
    if (c.answered) t.checker.AnswerAll(t.rules);
    if (c.to) {
      t.MoveFocus(PlayerControl::CurrentPassword, *c.to);
    } else {
      t.view.focus = PlayerControl::Help;  // what the view saw last
      // With no destination control the focus left the program. That is no try, so there is no
      // beep and the focus is not pulled back.
      t.rules.CurrentPasswordLostFocus(std::nullopt);
    }
    EXPECT_EQ(t.rules.FailedTries, c.failedTries);
    EXPECT_EQ(t.desk.beeps, c.beeps);
    EXPECT_EQ(t.view.focus, c.focus);
    EXPECT_EQ(t.checker.waits.size(), c.waits);
    // Each wait shows the wait cursor once, so the number of busy spells equals the number of
    // waits.
    EXPECT_EQ(t.view.busySpells, static_cast<int>(c.waits));  // the wait cursor while waiting
    EXPECT_FALSE(t.view.busy);
    EXPECT_EQ(t.view.IsEnabled(PlayerControl::OK), c.open);
  }
}

TEST_F(PlayerPasswords, TheThirdWrongTrySelectsAnonymous) {
  Open(4);
  Type(PlayerControl::CurrentPassword, "x");
  checker.AnswerAll(rules);
  // Each wrong try pulls the focus back to the box, so the next MoveFocus leaves it again and
  // counts once more. Two tries beep and keep Cid selected at position 3.
  for (int beeps = 1; beeps <= 2; ++beeps) {
    MoveFocus(PlayerControl::CurrentPassword, PlayerControl::Help);
    ASSERT_EQ(view.focus, PlayerControl::CurrentPassword);
    EXPECT_EQ(desk.beeps, beeps);
    EXPECT_EQ(view.selection, 3);
  }

  MoveFocus(PlayerControl::CurrentPassword, PlayerControl::Help);

  EXPECT_EQ(view.selection, 0);
  EXPECT_EQ(data.CurrentPlayer, 1);
  EXPECT_EQ(view.focus, PlayerControl::Player);
  EXPECT_EQ(rules.FailedTries, 0);
  // The third try does not beep: the change to Anonymous takes its place, and the tries start
  // again from 0.
  EXPECT_EQ(desk.beeps, 2);
  EXPECT_TRUE(view.IsEnabled(PlayerControl::OK));
  EXPECT_FALSE(view.IsShown(PlayerControl::CurrentPassword));
  EXPECT_EQ(files.writes, 0);
}

TEST_F(PlayerPasswords, ConfirmationStoresTheDigestOnlyOnceTheTextsAreEqual) {
  Open(3);
  Type(PlayerControl::NewPassword, "secret");
  Type(PlayerControl::ConfirmNewPassword, "secre");
  EXPECT_TRUE(checker.digested.empty());
  EXPECT_EQ(view.focus, PlayerControl::ConfirmNewPassword);
  EXPECT_EQ(files.writes, 0);

  Type(PlayerControl::ConfirmNewPassword, "t");
  // The digest has been asked for but not answered. Even so, the boxes are emptied and the buttons
  // enabled at once, so the user does not wait for it.
  EXPECT_EQ(checker.digested, (std::vector<std::string>{"secret"}));
  EXPECT_EQ(view.focus, PlayerControl::OK);
  EXPECT_FALSE(view.IsShown(PlayerControl::ConfirmNewPassword));
  EXPECT_EQ(view.texts[PlayerControl::NewPassword], "");
  EXPECT_EQ(view.texts[PlayerControl::ConfirmNewPassword], "");
  for (PlayerControl c : {PlayerControl::Player, PlayerControl::OK, PlayerControl::Add,
                          PlayerControl::Edit, PlayerControl::Remove}) {
    EXPECT_TRUE(view.IsEnabled(c));
  }

  checker.AnswerAll(rules);
  // The password reaches the data and the file with the checker's answer, not at the moment of
  // confirmation.
  EXPECT_EQ(data.Player(3).Password, "digest:secret");
  EXPECT_EQ(Saved().Player(3).Password, "digest:secret");
  // The player stays open, without checking the password again.
  rules.ConfigurePasswordFields();
  EXPECT_EQ(StateOf(view), BoxState::Open);
  // Bob now has a password and the box is empty, yet he stays open without a check, because
  // whoever set the password knows it.
  EXPECT_TRUE(checker.checked.empty());
}

TEST_F(PlayerPasswords, ASingleBlankRemovesThePasswordAtOnce) {
  Open(4);
  // Cid must be opened first, since New Password is hidden while he is locked.
  Choose(3, "c");
  SetPassword(" ");

  EXPECT_TRUE(checker.digested.empty());
  EXPECT_EQ(data.Player(4).Password, "");
  EXPECT_EQ(Saved().Player(4).Password, "");
  EXPECT_EQ(view.focus, PlayerControl::OK);
  // Leaving and returning makes the rules decide afresh. With an empty stored password Cid opens
  // without anything being typed.
  Choose(1);
  Choose(3);
  EXPECT_FALSE(view.IsShown(PlayerControl::CurrentPassword));
  EXPECT_TRUE(view.IsEnabled(PlayerControl::OK));
}

TEST_F(PlayerPasswords, NothingConfirmedIsLostToAButtonOrTheWindowClosing) {
  struct Case {
    const char* button;
    std::function<void(PasswordWindow&)> press;
  };
  using P = PasswordWindow;
  const Case cases[] = {
      {"OK", [](P& t) { EXPECT_TRUE(t.rules.OKClick()); }},
      {"Remove", [](P& t) { t.rules.RemoveClick(); }},
      {"another player", [](P& t) { t.Choose(1); }},
      {"the window going", [](P& t) { t.rules.FinishPendingDigest(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    P t;
    t.Open(3);
    // Remove asks its question; No keeps Bob in the data, so his saved password can be looked at
    // below.
    t.desk.messageAnswers = {MessageResult::No};
    t.Type(PlayerControl::NewPassword, "pw");
    t.Type(PlayerControl::ConfirmNewPassword, "pw");
    ASSERT_EQ(t.checker.jobs.size(), 1u);

    c.press(t);

    // Each action first waits for the digest under way and stores it, so the password is in the
    // file by the time the action returns.
    EXPECT_EQ(t.checker.waits.size(), 1u);
    EXPECT_EQ(t.view.busySpells, 1);
    EXPECT_FALSE(t.view.busy);
    EXPECT_EQ(t.Saved().Player(3).Password, "digest:pw");
    // The answer the window takes later changes nothing.
    const int writes = t.files.writes;
    // The digest was already taken during the wait. If it were handled a second time, the file
    // would be written again.
    t.checker.AnswerAll(t.rules);
    EXPECT_EQ(t.files.writes, writes);
  }
}

TEST_F(PlayerPasswords, AFailedDigestKeepsTheOldPassword) {
  Open(4);
  Choose(3, "c");
  // Set after Cid is open, so that what fails is the digest of "new". The beep is then the one
  // sign of it to the user.
  checker.digestsFail = true;
  SetPassword("new");

  EXPECT_EQ(data.Player(4).Password, "digest:c");
  EXPECT_EQ(desk.beeps, 1);
  EXPECT_EQ(files.writes, 0);
}

TEST_F(PlayerPasswords, NewPasswordDisablesTheOtherControlsExactlyWhileItHoldsText) {
  Open(2);
  // The text grows to "a" and "aa", then shrinks to "a" and to nothing. The third step shows that
  // erasing one character is not enough to enable the controls again.
  for (const char* step : {"type", "type", "erase", "erase"}) {
    SCOPED_TRACE(step);
    if (std::string(step) == "type") {
      Type(PlayerControl::NewPassword, "a");
    } else {
      Erase(PlayerControl::NewPassword);
    }
    const bool filled = !view.texts[PlayerControl::NewPassword].empty();
    EXPECT_EQ(view.IsShown(PlayerControl::ConfirmNewPassword), filled);
    for (PlayerControl c : {PlayerControl::Player, PlayerControl::OK, PlayerControl::Add,
                            PlayerControl::Edit, PlayerControl::Remove}) {
      EXPECT_EQ(view.IsEnabled(c), !filled);
    }
    EXPECT_TRUE(view.IsEnabled(PlayerControl::Help));
  }
}

TEST_F(PlayerPasswords, AnEmptyNewPasswordIsNeverConfirmed) {
  Open(2);
  // Both boxes are empty and therefore equal. Equality alone must not confirm, or merely entering
  // this box would ask for the digest of an empty password.
  MoveFocus(PlayerControl::Player, PlayerControl::ConfirmNewPassword);
  EXPECT_EQ(view.focus, PlayerControl::ConfirmNewPassword);
  EXPECT_TRUE(checker.digested.empty());
  EXPECT_EQ(files.writes, 0);
}

}  // namespace
}  // namespace dlm::test
