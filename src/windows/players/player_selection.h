// The Player Selection window's rules: choosing the current player, adding,
// renaming and removing players, and which controls the selected player may
// use. Portable: the window itself only forwards its events here.
//
// While the window is open the run-time CurrentPlayer is the player selected
// in the list; Header.CurrentPlayer follows the list when it loses the focus
// (unsaved), and OK sets both and saves. Every change to the players is saved
// at once.
//
// Passwords are the UTF-8 form of what was typed, and reach the stored digest
// only through the PasswordChecker, off the window's thread.
//
// Names are bytes in the ANSI code page, as stored; the list holds them in
// that form and DuplicateName compares that form, exactly (case-sensitive).
// A typed name loses its leading and trailing blanks, and one longer than
// kMaxPlayerNameLength bytes is cut to that length (and loses any blanks the
// cut leaves at its end) before it is checked or stored, so no name can grow
// past what the data file holds. Cancel, or a name that is empty or all
// blanks, changes nothing and shows no message. A name with characters the
// code page cannot hold, or with a control character (a tab), is refused
// with a message: no name other than the one typed is ever stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/data_model.h"
#include "windows/players/password_checker.h"
#include "windows/players/player_selection_view.h"

namespace dlm {

class DataFile;
class DeskServices;

// The longest player name, in bytes of the ANSI code page. The window's name
// prompt limits its box to this.
constexpr int kMaxPlayerNameLength = 64;
// Title of the message refusing a name that cannot be stored as typed.
inline constexpr char kNameTitle[] = "Player Name";
// The longest password the boxes take, in characters: more than anyone
// types, and short enough that a check stays quick.
constexpr int kMaxPasswordLength = 256;

class PlayerSelection {
 public:
  PlayerSelection(AppData& data, DataFile& file, DeskServices& desk, PlayerSelectionView& view,
                  PasswordChecker& checker);

  // The window state; it lives as long as the window.
  // The player who was current when the window opened; follows that player
  // when players before it are removed, and becomes 1 when it is removed.
  int16_t StartingPlayer = 0;
  // List position + 1 when the window was last activated or the list last
  // lost the focus.
  int16_t SelectedPlayer = 0;
  // Wrong current-password tries for the selected player.
  int16_t FailedTries = 0;

  // The load handler: takes the starting player, fills the list with the
  // players' names in order and selects the run-time current player.
  void Load();
  // Each time the window becomes active (on opening, and when its help window
  // closes): forgets wrong tries and configures the controls.
  void Activated();

  // The list: the window calls PlayerSelectionChanged on each selection-change
  // notification; only a change from the position last seen since the list
  // gained the focus empties CurrentPassword and configures the controls.
  void PlayerGotFocus();
  void PlayerSelectionChanged();
  // Makes the selected player Header.CurrentPlayer (not saved); choosing
  // another player than before forgets the wrong tries.
  void PlayerLostFocus();

  // Shows, hides, enables and disables the controls for the selected player
  // and makes that player the run-time current player. Anonymous: no password
  // box, Edit and Remove disabled, OK enabled. Any other player is open when
  // they have no password or CurrentPassword holds it, by a check already
  // answered (this never waits for a check; it does wait for a confirmed
  // password's digest, which it must decide from); open shows NewPassword,
  // locked shows CurrentPassword; Edit, Remove and OK follow open;
  // ConfirmNewPassword is hidden and the new-password texts are emptied; a
  // hidden Current Password box is emptied too (an open player stays open
  // without it). The Player list and Add are left as they are.
  void ConfigurePasswordFields();
  // The password boxes. Each watch runs while its box holds the focus: the
  // window forwards focus gained, every change of the text, and focus lost.
  //
  // Current Password: each text is checked off the window's thread, and only
  // the answer for the text the box holds now counts; a right one opens the
  // player and moves the focus to OK. The empty text is never a password.
  void CurrentPasswordGotFocus();
  void CurrentPasswordChanged();
  // `to` is the control that receives the focus; none when it leaves the
  // window. Leaving for the list or Add, or the window, is no try; any other
  // control with a wrong password is: the box takes the focus back with a
  // beep twice, and the third selects Anonymous. Waits for the check of the
  // box's text when its answer has not come yet.
  void CurrentPasswordLostFocus(std::optional<PlayerControl> to);
  // New Password: while it holds text, Confirm New Password shows and the
  // list and OK, Add, Edit and Remove are disabled.
  void NewPasswordGotFocus();
  void NewPasswordChanged();
  void NewPasswordLostFocus();
  // Confirm New Password: the moment its text equals the new password, that
  // is the player's password (a single blank removes it), and the focus
  // moves to OK. The digest is made off the window's thread.
  void ConfirmNewPasswordGotFocus();
  void ConfirmNewPasswordChanged();
  void ConfirmNewPasswordLostFocus();
  // An answer of the checker, taken on the window's thread.
  void PasswordChecked(uint64_t ticket, bool matches);
  void DigestMade(uint64_t ticket, const std::optional<std::string>& digest);
  // Waits (with the wait cursor) for a confirmed password's digest and saves
  // it; the window never closes, and the players never move, before that.
  void FinishPendingDigest();

  // True when a list entry is exactly `name`.
  bool DuplicateName(const std::string& name);

  // The buttons. A disabled button's handler does nothing (Enter may still
  // reach a disabled OK), and Anonymous is never renamed or removed.
  // Add: asks for a name and appends a player with it, at deal 1 with no
  // skipped deals and the selected player's window position; selects them
  // and moves the focus to OK. A name in the list already is refused with a
  // "Duplicate Name" message.
  void AddClick();
  // Edit: asks for a new name for the selected player; the same name does
  // nothing, another player's is refused with a "Duplicate Name" message.
  void EditClick();
  // Remove: asks whether to remove the selected player; on Yes the players
  // after it move up, and the selection returns to the starting player, or
  // to Anonymous when that player was removed.
  void RemoveClick();
  // The window closes without OK because the program is ended from outside:
  // the player current when it opened is current again, run-time and stored
  // (the one highlighted was never confirmed), and a confirmed password's
  // digest is still saved.
  void Abandon();
  // OK: makes the selected player current, stored and run-time, and saves.
  // True when the window is to close. Pressed (by Enter) while the check of
  // the typed current password is under way, it waits for that check and
  // goes on when it opened the player.
  bool OKClick();

 private:
  // The selected list position; a list without a valid selection is set to
  // Anonymous, so the rules never index past the players.
  int SelectedPosition();
  // The name typed into a prompt, as it is checked and stored; "" for none.
  static std::string NameFromPrompt(const std::string& typed);
  // Asks for a name; "" for none, and for a name that cannot be stored as
  // typed (characters the code page lacks, control characters), which a
  // message titled kNameTitle refuses, ending in `notDone`.
  std::string AskName(const std::string& prompt, const std::string& title,
                      const std::string& offered, const std::string& notDone);

  // What the rules know about the Current Password text: the answer for one
  // text against one stored password, or a check under way for it.
  // Once the player is open the box is emptied and only `opened` is kept.
  struct KnownCheck {
    SecretText typed;
    std::string stored;
    uint64_t ticket = 0;  // 0 once answered
    bool matches = false;
    bool opened = false;
  };
  bool Matches(const SecretText& typed, const std::string& stored);
  bool Opened(const std::string& stored) const;
  // Waits (with the wait cursor) for the check of the Current Password text
  // under way, if any; true when it opened the player.
  bool AwaitCurrentCheck();
  void CheckCurrentPassword();
  void OpenWithCurrentPassword();
  void FollowNewPassword();
  void ConfirmWhenEqual();
  void StoreDigest(const std::optional<std::string>& digest);
  void ForgetCheck();

  AppData& data_;
  DataFile& file_;
  DeskServices& desk_;
  PlayerSelectionView& view_;
  PasswordChecker& checker_;
  std::optional<KnownCheck> known_;
  // The box whose watch runs, if any.
  bool currentFocused_ = false;
  bool newFocused_ = false;
  bool confirmFocused_ = false;
  // A confirmed password whose digest is being made.
  uint64_t digestTicket_ = 0;
  int16_t digestPlayer_ = 0;
  // The list position last seen while the list has the focus.
  int watchedPosition_ = -1;
};

}  // namespace dlm
