/*
 * Turns the player window's events into changes of data_, saved through file_, and of the controls
 * behind view_. Selecting a player, giving the right password and removing a player all lead to
 * ConfigurePasswordFields, which derives the usable boxes and buttons from the stored password and
 * known_. List positions count from 0 and players from 1, so position + 1 is the player's number
 * throughout. Password work runs under tickets: an answer arrives through PasswordChecked or
 * DigestMade, or is fetched by waiting, and a ticket set back to 0 makes a later delivery count
 * for nothing. One check and one digest are tracked at a time, so a pending digest is finished
 * before players move or another starts.
 */
#include "windows/players/player_selection.h"

#include <utility>

#include "data/data_file.h"
#include "desk/desk_services.h"

namespace dlm {

namespace {

// A name holding one of these could look empty or like another name.
bool HasControlCharacter(const std::string& name) {
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for < 0x20;
    // the cast keeps accented letters allowed.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::string WithoutBlanksAround(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Without this, substr would get npos as its start and throw for an empty or all-blank text.
  if (first == std::string::npos) return {};
  // For "  ab c " first is 2 and the last non-blank is 5, so 5 - 2 + 1 = 4 characters remain: "ab
  // c". Blanks inside the text stay.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Only references are kept, so all five objects must outlive this one.
PlayerSelection::PlayerSelection(AppData& data, DataFile& file, DeskServices& desk,
                                 PlayerSelectionView& view, PasswordChecker& checker)
    : data_(data), file_(file), desk_(desk), view_(view), checker_(checker) {}

std::string PlayerSelection::NameFromPrompt(const std::string& typed) {
  std::string name = WithoutBlanksAround(typed);
  // Blanks are taken off before measuring, so 64 bytes of name with blanks around them are not
  // cut.
  if (name.size() <= static_cast<size_t>(kMaxPlayerNameLength)) return name;
  // The cut may leave a blank at the end, which a typed name never keeps.
  return WithoutBlanksAround(name.substr(0, kMaxPlayerNameLength));
}

std::string PlayerSelection::AskName(const std::string& prompt, const std::string& title,
                                     const std::string& offered, const std::string& notDone) {
  std::string unkept;
  const std::string name =
      NameFromPrompt(desk_.AskName(prompt, title, offered, kMaxPlayerNameLength, unkept));
  // Tested before unkept, so a cancelled or blank prompt ends without a message.
  if (name.empty()) return {};
  // Never a different name than the one typed: Windows would store each of
  // these characters as "?".
  if (!unkept.empty()) {
    desk_.ShowMessage(
        "A player's name is stored in this Windows' code page, which has no form "
        "for these characters of the name: " +
            unkept + ". " + notDone,
        MessageStyle::Ok, kNameTitle);
    return {};
  }
  if (HasControlCharacter(name)) {
    desk_.ShowMessage("A player's name cannot hold a tab or another control character. " + notDone,
                      MessageStyle::Ok, kNameTitle);
    return {};
  }
  return name;
}

int PlayerSelection::SelectedPosition() {
  const int position = view_.SelectedPlayerListEntry();
  // The position must be valid in both the data and the list, because callers use it to index
  // either one.
  if (position >= 0 && position < data_.PlayerCount && position < view_.PlayerListCount()) {
    return position;
  }
  // This is a write as well as a read: with nothing selected (-1), the list really moves to
  // position 0, so what it shows agrees with the value returned.
  view_.SelectPlayerListEntry(0);
  return 0;
}

void PlayerSelection::Load() {
  StartingPlayer = data_.Header.CurrentPlayer;
  view_.ClearPlayerList();
  for (const PlayerRecord& player : data_.Players) view_.AddPlayerListEntry(player.Name);
  view_.SelectPlayerListEntry(data_.CurrentPlayer - 1);
  // Read back from the view, so the first change notification is compared with what the list
  // really selected.
  watchedPosition_ = view_.SelectedPlayerListEntry();
}

void PlayerSelection::Activated() {
  FailedTries = 0;
  // PlayerLostFocus compares with this number to tell whether the tries counted so far belong to
  // the same player.
  SelectedPlayer = static_cast<int16_t>(SelectedPosition() + 1);
  ConfigurePasswordFields();
}

void PlayerSelection::PlayerGotFocus() { watchedPosition_ = SelectedPosition(); }

void PlayerSelection::PlayerSelectionChanged() {
  const int position = SelectedPosition();
  // Opening the list at position 2 and closing it at 2 changes nothing, so a half-typed password
  // survives the look.
  if (position != watchedPosition_) {
    // Another player's password is never tried on this one.
    view_.SetPasswordText(PlayerControl::CurrentPassword, "");
    // This also drops the opened state, so coming back to a player with a password asks for it
    // again. It must come before ConfigurePasswordFields, which reads known_.
    ForgetCheck();
    ConfigurePasswordFields();
  }
  watchedPosition_ = position;
}

void PlayerSelection::PlayerLostFocus() {
  const auto player = static_cast<int16_t>(SelectedPosition() + 1);
  data_.Header.CurrentPlayer = player;
  // Leaving the list without a new choice keeps the count, so a visit to the list does not by
  // itself give fresh tries.
  if (player != SelectedPlayer) {
    SelectedPlayer = player;
    FailedTries = 0;
  }
  ConfigurePasswordFields();
}

void PlayerSelection::ConfigurePasswordFields() {
  // A confirmed password counts before anything is decided from it.
  FinishPendingDigest();
  const int position = SelectedPosition();
  data_.SelectPlayer(static_cast<int16_t>(position + 1));
  if (position == 0) {
    for (PlayerControl box : {PlayerControl::CurrentPassword, PlayerControl::NewPassword,
                              PlayerControl::ConfirmNewPassword}) {
      view_.Show(box, false);
      view_.SetPasswordText(box, "");
    }
    view_.Enable(PlayerControl::Edit, false);
    view_.Enable(PlayerControl::Remove, false);
    view_.Enable(PlayerControl::OK, true);
    return;
  }
  // Taken after the pending digest is finished, since storing that digest replaces the player's
  // password and decides whether Opened holds.
  const std::string& stored = data_.Current().Password;
  // Only an answer already in counts: the window never waits for a check here.
  const bool open = stored.empty() || Opened(stored) ||
                    Matches(view_.PasswordText(PlayerControl::CurrentPassword), stored);
  view_.Show(PlayerControl::CurrentPassword, !open);
  if (open) {
    // Hidden first, so no watch takes the emptying for a new text.
    view_.SetPasswordText(PlayerControl::CurrentPassword, "");
    // From here Opened answers for this player, because the emptied box can no longer satisfy
    // Matches. The state is tied to the stored password, so it does not carry over when that
    // changes.
    if (known_ && !stored.empty()) {
      known_->opened = true;
      known_->typed.Clear();
    }
  }
  view_.Show(PlayerControl::NewPassword, open);
  view_.Show(PlayerControl::ConfirmNewPassword, false);
  for (PlayerControl button : {PlayerControl::Edit, PlayerControl::Remove, PlayerControl::OK}) {
    view_.Enable(button, open);
  }
  view_.SetPasswordText(PlayerControl::NewPassword, "");
  view_.SetPasswordText(PlayerControl::ConfirmNewPassword, "");
}

bool PlayerSelection::DuplicateName(const std::string& name) {
  const int count = view_.PlayerListCount();
  for (int position = 0; position < count; ++position) {
    if (view_.PlayerListEntry(position) == name) return true;
  }
  return false;
}

void PlayerSelection::AddClick() {
  FinishPendingDigest();  // the digest belongs to a player by position
  if (!view_.IsEnabled(PlayerControl::Add)) return;
  const std::string name = AskName("New Player Name: ", "New Player", "", "Name not added.");
  if (name.empty()) return;
  if (DuplicateName(name)) {
    desk_.ShowMessage(name + " already exists. Name not added.", MessageStyle::Ok,
                      "Duplicate Name");
    return;
  }
  // The new player's window position is copied from this reference before AddPlayer changes the
  // set of players; it is not used after that.
  const PlayerRecord& selected = data_.Player(SelectedPosition() + 1);
  PlayerRecord player;
  player.Name = name;
  player.CurrentGame = 1;
  player.RightOffset = selected.RightOffset;
  player.Top = selected.Top;
  player.Skips = {0};
  const int16_t index = data_.AddPlayer(std::move(player));
  file_.SaveData();
  view_.AddPlayerListEntry(name);
  // AddPlayer gives the player's number, so its list position is one less. The view does not
  // report this selection back, hence the explicit ConfigurePasswordFields below.
  view_.SelectPlayerListEntry(index - 1);
  ConfigurePasswordFields();
  view_.Focus(PlayerControl::OK);
}

void PlayerSelection::EditClick() {
  FinishPendingDigest();  // the digest belongs to a player by position
  if (!view_.IsEnabled(PlayerControl::Edit)) return;
  const int position = SelectedPosition();
  if (position == 0) return;
  const std::string selectedName = view_.PlayerListEntry(position);
  const std::string name = AskName("Name: ", "Edit Player", selectedName, "Name not changed.");
  // The unchanged name has to be let go before DuplicateName, which would find the player's own
  // entry and refuse it.
  if (name.empty() || name == selectedName) return;
  if (DuplicateName(name)) {
    desk_.ShowMessage(name + " already exists.  Name not changed.", MessageStyle::Ok,
                      "Duplicate Name");
    return;
  }
  data_.Player(position + 1).Name = name;
  file_.SaveData();
  view_.ReplacePlayerListEntry(position, name);
}

void PlayerSelection::RemoveClick() {
  FinishPendingDigest();  // the digest belongs to a player by position
  if (!view_.IsEnabled(PlayerControl::Remove)) return;
  const int position = SelectedPosition();
  if (position == 0) return;
  if (desk_.ShowMessage("Do you really want to remove " + view_.PlayerListEntry(position) + "?",
                        MessageStyle::YesNo, "Remove Player") != MessageResult::Yes) {
    return;
  }
  const auto removed = static_cast<int16_t>(position + 1);
  // Data and list are shortened together, before anything selects by position again; otherwise
  // position + 1 would name the wrong player.
  data_.RemovePlayer(removed);
  view_.RemovePlayerListEntry(position);
  if (removed == StartingPlayer) {
    view_.SelectPlayerListEntry(0);
    data_.Header.CurrentPlayer = 1;
    StartingPlayer = 1;
    data_.SelectPlayer(1);
  } else {
    // Removing player 3 while player 5 was the starting one makes that player number 4, at list
    // position 3. Removing a later player leaves the number as it is.
    if (removed < StartingPlayer) --StartingPlayer;
    view_.SelectPlayerListEntry(StartingPlayer - 1);
    data_.Header.CurrentPlayer = StartingPlayer;
  }
  file_.SaveData();
  // Another player is selected now: their password is never tried with the
  // text typed for the removed one.
  view_.SetPasswordText(PlayerControl::CurrentPassword, "");
  ForgetCheck();
  ConfigurePasswordFields();
}

// The starting player is put back before the digest is finished, because storing the digest saves
// the data, and that save should carry the restored player.
void PlayerSelection::Abandon() {
  data_.Header.CurrentPlayer = StartingPlayer;
  data_.SelectPlayer(StartingPlayer);
  FinishPendingDigest();
}

bool PlayerSelection::OKClick() {
  FinishPendingDigest();  // a confirmed password is on disk before the window closes
  // Enter right after the last character of the password comes before its
  // check's answer: it is not lost.
  if (!view_.IsEnabled(PlayerControl::OK) && !AwaitCurrentCheck()) return false;
  // Asked again after the wait: AwaitCurrentCheck has run ConfigurePasswordFields by then, and the
  // button's state is what decides.
  if (!view_.IsEnabled(PlayerControl::OK)) return false;
  const auto player = static_cast<int16_t>(SelectedPosition() + 1);
  data_.SelectPlayer(player);
  data_.Header.CurrentPlayer = player;
  file_.SaveData();
  return true;
}

// A check still under way (ticket not 0) counts as no match, so the player stays locked until the
// answer is in. Comparing both the text and the stored password keeps an answer from serving
// another text or player.
bool PlayerSelection::Matches(const SecretText& typed, const std::string& stored) {
  return !typed.empty() && known_ && known_->ticket == 0 && known_->matches &&
         known_->typed == typed && known_->stored == stored;
}

bool PlayerSelection::Opened(const std::string& stored) const {
  return known_ && known_->opened && known_->stored == stored;
}

bool PlayerSelection::AwaitCurrentCheck() {
  if (!known_ || known_->ticket == 0) return false;
  // The check is worth waiting for only if it concerns the text now in a visible box.
  if (!view_.IsShown(PlayerControl::CurrentPassword) ||
      known_->typed != view_.PasswordText(PlayerControl::CurrentPassword)) {
    return false;
  }
  view_.ShowBusy(true);
  known_->matches = checker_.WaitForCheck(known_->ticket);
  // The same answer may still be delivered to PasswordChecked; with the ticket at 0 it is ignored
  // there.
  known_->ticket = 0;
  view_.ShowBusy(false);
  if (!known_->matches) return false;
  ConfigurePasswordFields();
  return true;
}

// An answer that still arrives for the dropped check finds no matching ticket in PasswordChecked.
void PlayerSelection::ForgetCheck() { known_.reset(); }

void PlayerSelection::CheckCurrentPassword() {
  // A hidden box is not watched: emptying it is no new text.
  if (!view_.IsShown(PlayerControl::CurrentPassword)) return;
  const int position = SelectedPosition();
  if (position == 0) return;
  const std::string& stored = data_.Player(position + 1).Password;
  if (stored.empty()) return;
  if (view_.PasswordLength(PlayerControl::CurrentPassword) == 0) {
    ForgetCheck();  // never a password, and no check needed
    return;
  }
  SecretText typed = view_.PasswordText(PlayerControl::CurrentPassword);
  // The same text against the same password is not checked twice. PasswordChecked relies on this
  // branch: it records the answer and calls back here, where a match opens the player.
  if (known_ && known_->typed == typed && known_->stored == stored) {
    if (known_->ticket == 0 && known_->matches) OpenWithCurrentPassword();
  } else {
    // The newest text wins: an answer for an older one no longer counts.
    ForgetCheck();
    // Asked for on its own line: inside the braces below, typed would be moved away before Check
    // could read it.
    const uint64_t ticket = checker_.Check(typed, stored);
    known_ = KnownCheck{std::move(typed), stored, ticket, false};
  }
}

// The order matters: OK is disabled while the player is locked and can take the focus only after
// ConfigurePasswordFields has enabled it.
void PlayerSelection::OpenWithCurrentPassword() {
  ConfigurePasswordFields();
  view_.Focus(PlayerControl::OK);
}

void PlayerSelection::PasswordChecked(uint64_t ticket, bool matches) {
  if (!known_ || ticket == 0 || known_->ticket != ticket) return;  // a stale check
  known_->ticket = 0;
  known_->matches = matches;
  // When the box is not watched the answer is only kept; the next CurrentPasswordGotFocus finds it
  // and opens the player if the text is still the same.
  if (matches && currentFocused_) CheckCurrentPassword();
}

void PlayerSelection::CurrentPasswordGotFocus() {
  currentFocused_ = true;
  CheckCurrentPassword();
}

void PlayerSelection::CurrentPasswordChanged() {
  if (currentFocused_) CheckCurrentPassword();
}

void PlayerSelection::CurrentPasswordLostFocus(std::optional<PlayerControl> to) {
  currentFocused_ = false;
  // Switching to another program is not an attempt at the password.
  if (!to) return;
  const int position = SelectedPosition();
  const std::string& stored = data_.Player(position + 1).Password;
  // Opening a player hides this box and so takes its focus away; Opened keeps that from counting
  // as a wrong try.
  bool right = stored.empty() || Opened(stored);
  // An empty box skips the check and leaves right false, so moving from it to Help, for example,
  // still counts as a try.
  if (!right && *to != PlayerControl::Player && *to != PlayerControl::Add &&
      view_.PasswordLength(PlayerControl::CurrentPassword) > 0) {
    SecretText typed = view_.PasswordText(PlayerControl::CurrentPassword);
    if (!known_ || known_->typed != typed || known_->stored != stored) {
      ForgetCheck();
      const uint64_t ticket = checker_.Check(typed, stored);
      known_ = KnownCheck{std::move(typed), stored, ticket, false};
    }
    if (known_->ticket != 0) {
      view_.ShowBusy(true);
      known_->matches = checker_.WaitForCheck(known_->ticket);
      known_->ticket = 0;
      view_.ShowBusy(false);
    }
    right = known_->matches;
    // The answer came too late for the watch: the player opens all the same.
    if (right && view_.IsShown(PlayerControl::CurrentPassword)) ConfigurePasswordFields();
  }
  if (right || *to == PlayerControl::Player || *to == PlayerControl::Add) {
    FailedTries = 0;
    return;
  }
  const int16_t tries = FailedTries;
  FailedTries = static_cast<int16_t>(tries + 1);
  // tries holds the count before this attempt: 0 and 1 send the focus back, and 2 means this is
  // the third wrong try.
  if (tries != 2) {
    view_.Focus(PlayerControl::CurrentPassword);
    desk_.Beep();
    return;
  }
  // The view does not report this selection, so the box and the known answer are cleared here, as
  // PlayerSelectionChanged would do.
  view_.SelectPlayerListEntry(0);
  view_.SetPasswordText(PlayerControl::CurrentPassword, "");
  ForgetCheck();
  ConfigurePasswordFields();
  view_.Focus(PlayerControl::Player);
  FailedTries = 0;
}

void PlayerSelection::NewPasswordGotFocus() {
  newFocused_ = true;
  FollowNewPassword();
}

void PlayerSelection::NewPasswordChanged() {
  if (newFocused_) FollowNewPassword();
}

void PlayerSelection::NewPasswordLostFocus() { newFocused_ = false; }

// While a new password is unfinished, the player can be neither left nor changed; emptying the box
// enables all five controls again. That suits Edit and Remove too, since the box shows only for an
// open player.
void PlayerSelection::FollowNewPassword() {
  const bool filled = view_.PasswordLength(PlayerControl::NewPassword) > 0;
  view_.Show(PlayerControl::ConfirmNewPassword, filled);
  for (PlayerControl control : {PlayerControl::Player, PlayerControl::OK, PlayerControl::Add,
                                PlayerControl::Edit, PlayerControl::Remove}) {
    view_.Enable(control, !filled);
  }
}

void PlayerSelection::ConfirmNewPasswordGotFocus() {
  confirmFocused_ = true;
  ConfirmWhenEqual();
}

void PlayerSelection::ConfirmNewPasswordChanged() {
  if (confirmFocused_) ConfirmWhenEqual();
}

void PlayerSelection::ConfirmNewPasswordLostFocus() { confirmFocused_ = false; }

void PlayerSelection::ConfirmWhenEqual() {
  // An empty new password cannot be confirmed.
  const int length = view_.PasswordLength(PlayerControl::NewPassword);
  // Lengths are compared first, so the texts are not fetched on every key: with 4 characters above
  // and 3 here, it returns at once.
  if (length == 0 || view_.PasswordLength(PlayerControl::ConfirmNewPassword) != length) return;
  SecretText password = view_.PasswordText(PlayerControl::NewPassword);
  if (view_.PasswordText(PlayerControl::ConfirmNewPassword) != password) return;
  if (password == " ") password.Clear();  // a single blank removes the password
  const auto player = static_cast<int16_t>(SelectedPosition() + 1);
  // Only one ticket and player number are held, so starting a second digest now would lose the
  // first. ForgetCheck follows because storing a digest sets known_ anew.
  FinishPendingDigest();  // an earlier confirmation lands first
  ForgetCheck();
  if (password.empty()) {
    data_.Player(player).Password.clear();
    file_.SaveData();
  } else {
    digestTicket_ = checker_.MakeDigest(password);
    digestPlayer_ = player;
  }
  // Must precede the move of the focus, as a disabled OK cannot take it.
  for (PlayerControl control : {PlayerControl::Player, PlayerControl::OK, PlayerControl::Add,
                                PlayerControl::Edit, PlayerControl::Remove}) {
    view_.Enable(control, true);
  }
  view_.SetPasswordText(PlayerControl::NewPassword, "");
  // This box is still watched, so emptying it can run ConfirmWhenEqual again; the new password's
  // length is 0 by now and that call returns at once.
  view_.SetPasswordText(PlayerControl::ConfirmNewPassword, "");
  view_.Focus(PlayerControl::OK);
  // Hidden only after the focus has gone to OK; hiding a focused box would make the window pass
  // the focus to the next control itself.
  view_.Show(PlayerControl::ConfirmNewPassword, false);
}

// After FinishPendingDigest has fetched the digest, digestTicket_ is 0, so the same answer
// delivered here is not stored twice.
void PlayerSelection::DigestMade(uint64_t ticket, const std::optional<std::string>& digest) {
  if (ticket != 0 && ticket == digestTicket_) StoreDigest(digest);
}

void PlayerSelection::FinishPendingDigest() {
  if (digestTicket_ == 0) return;
  view_.ShowBusy(true);
  const std::optional<std::string> digest = checker_.WaitForDigest(digestTicket_);
  view_.ShowBusy(false);
  StoreDigest(digest);
}

void PlayerSelection::StoreDigest(const std::optional<std::string>& digest) {
  // Cleared whether or not a digest was made, so a failure does not leave later callers waiting on
  // a finished ticket.
  digestTicket_ = 0;
  if (digest) {
    // Uses the player number noted at confirmation, not the list's selection, which may have moved
    // since.
    data_.Player(digestPlayer_).Password = *digest;
    file_.SaveData();
    // The text that made it is known to match, without checking it again.
    ForgetCheck();
    // The player stays open for ConfigurePasswordFields.
    known_ = KnownCheck{{}, *digest, 0, true, true};
  } else {
    // The platform could not make a digest: the old password stays.
    desk_.Beep();
  }
}

}  // namespace dlm
