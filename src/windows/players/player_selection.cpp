#include "windows/players/player_selection.h"

#include <utility>

#include "data/data_file.h"
#include "desk/desk_services.h"

namespace dlm {

namespace {

std::string WithoutBlanksAround(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

PlayerSelection::PlayerSelection(AppData& data, DataFile& file, DeskServices& desk,
                                 PlayerSelectionView& view, PasswordMatcher matches)
    : data_(data), file_(file), desk_(desk), view_(view), matches_(std::move(matches)) {}

std::string PlayerSelection::NameFromPrompt(const std::string& typed) {
  std::string name = WithoutBlanksAround(typed);
  if (name.size() <= static_cast<size_t>(kMaxPlayerNameLength)) return name;
  // The cut may leave a blank at the end, which a typed name never keeps.
  return WithoutBlanksAround(name.substr(0, kMaxPlayerNameLength));
}

int PlayerSelection::SelectedPosition() {
  const int position = view_.SelectedPlayerListEntry();
  if (position >= 0 && position < data_.PlayerCount && position < view_.PlayerListCount()) {
    return position;
  }
  view_.SelectPlayerListEntry(0);
  return 0;
}

void PlayerSelection::Load() {
  StartingPlayer = data_.Header.CurrentPlayer;
  view_.ClearPlayerList();
  for (const PlayerRecord& player : data_.Players) view_.AddPlayerListEntry(player.Name);
  view_.SelectPlayerListEntry(data_.CurrentPlayer - 1);
  watchedPosition_ = view_.SelectedPlayerListEntry();
}

void PlayerSelection::Activated() {
  FailedTries = 0;
  SelectedPlayer = static_cast<int16_t>(SelectedPosition() + 1);
  ConfigurePasswordFields();
}

void PlayerSelection::PlayerGotFocus() { watchedPosition_ = SelectedPosition(); }

void PlayerSelection::PlayerSelectionChanged() {
  const int position = SelectedPosition();
  if (position != watchedPosition_) {
    // Another player's password is never tried on this one.
    view_.SetText(PlayerControl::CurrentPassword, "");
    ConfigurePasswordFields();
  }
  watchedPosition_ = position;
}

void PlayerSelection::PlayerLostFocus() {
  const auto player = static_cast<int16_t>(SelectedPosition() + 1);
  data_.Header.CurrentPlayer = player;
  if (player != SelectedPlayer) {
    SelectedPlayer = player;
    FailedTries = 0;
  }
  ConfigurePasswordFields();
}

void PlayerSelection::ConfigurePasswordFields() {
  const int position = SelectedPosition();
  data_.SelectPlayer(static_cast<int16_t>(position + 1));
  if (position == 0) {
    for (PlayerControl box : {PlayerControl::CurrentPassword, PlayerControl::NewPassword,
                              PlayerControl::ConfirmNewPassword}) {
      view_.Show(box, false);
    }
    view_.Enable(PlayerControl::Edit, false);
    view_.Enable(PlayerControl::Remove, false);
    view_.Enable(PlayerControl::OK, true);
    return;
  }
  const std::string& stored = data_.Current().Password;
  bool open = stored.empty();
  if (!open) {
    // The empty text is never a stored password, and a digest is slow to check.
    const std::string typed = view_.Text(PlayerControl::CurrentPassword);
    open = !typed.empty() && matches_(typed, stored);
  }
  view_.Show(PlayerControl::CurrentPassword, !open);
  view_.Show(PlayerControl::NewPassword, open);
  view_.Show(PlayerControl::ConfirmNewPassword, false);
  for (PlayerControl button : {PlayerControl::Edit, PlayerControl::Remove, PlayerControl::OK}) {
    view_.Enable(button, open);
  }
  view_.SetText(PlayerControl::NewPassword, "");
  view_.SetText(PlayerControl::ConfirmNewPassword, "");
}

bool PlayerSelection::DuplicateName(const std::string& name) {
  const int count = view_.PlayerListCount();
  for (int position = 0; position < count; ++position) {
    if (view_.PlayerListEntry(position) == name) return true;
  }
  return false;
}

void PlayerSelection::AddClick() {
  if (!view_.IsEnabled(PlayerControl::Add)) return;
  const std::string name = NameFromPrompt(desk_.AskText("New Player Name: ", "New Player", "", kMaxPlayerNameLength));
  if (name.empty()) return;
  if (DuplicateName(name)) {
    desk_.ShowMessage(name + " already exists. Name not added.", MessageStyle::Ok,
                      "Duplicate Name");
    return;
  }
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
  view_.SelectPlayerListEntry(index - 1);
  ConfigurePasswordFields();
  view_.Focus(PlayerControl::OK);
}

void PlayerSelection::EditClick() {
  if (!view_.IsEnabled(PlayerControl::Edit)) return;
  const int position = SelectedPosition();
  if (position == 0) return;
  const std::string selectedName = view_.PlayerListEntry(position);
  const std::string name = NameFromPrompt(desk_.AskText("Name: ", "Edit Player", selectedName, kMaxPlayerNameLength));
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
  if (!view_.IsEnabled(PlayerControl::Remove)) return;
  const int position = SelectedPosition();
  if (position == 0) return;
  if (desk_.ShowMessage("Do you really want to remove " + view_.PlayerListEntry(position) + "?",
                        MessageStyle::YesNo, "Remove Player") != MessageResult::Yes) {
    return;
  }
  const auto removed = static_cast<int16_t>(position + 1);
  data_.RemovePlayer(removed);
  view_.RemovePlayerListEntry(position);
  if (removed == StartingPlayer) {
    view_.SelectPlayerListEntry(0);
    data_.Header.CurrentPlayer = 1;
    StartingPlayer = 1;
    data_.SelectPlayer(1);
  } else {
    if (removed < StartingPlayer) --StartingPlayer;
    view_.SelectPlayerListEntry(StartingPlayer - 1);
    data_.Header.CurrentPlayer = StartingPlayer;
  }
  file_.SaveData();
  // Another player is selected now: their password is never tried with the
  // text typed for the removed one.
  view_.SetText(PlayerControl::CurrentPassword, "");
  ConfigurePasswordFields();
}

bool PlayerSelection::OKClick() {
  if (!view_.IsEnabled(PlayerControl::OK)) return false;
  const auto player = static_cast<int16_t>(SelectedPosition() + 1);
  data_.SelectPlayer(player);
  data_.Header.CurrentPlayer = player;
  file_.SaveData();
  return true;
}

}  // namespace dlm
