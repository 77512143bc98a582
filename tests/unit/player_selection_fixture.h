// One Player Selection window over a fake desktop, a fake window, an
// in-memory data file and a fake password checker, worked as the user works
// the real one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/data_codec.h"
#include "data/data_file.h"
#include "desk_fake.h"
#include "memory_file_store_fake.h"
#include "password_checker_fake.h"
#include "player_selection_view_fake.h"
#include "windows/players/player_selection.h"

namespace dlm::test {

using Names = std::vector<std::string>;

// Five players with skip lists of different lengths (Bob's empty list keeps a
// deleted number); Cid's password is "c".
inline AppData FivePlayers() {
  AppData data;
  data.Header.PlayerCount = 5;
  data.SkipCounts = {0, 1, 0, 3, 2};
  data.Players = {
      {"Anonymous", "", 1, 3000, 0, {0}}, {"Ann", "", 40, 4000, 100, {5}},
      {"Bob", "", 7, 5000, 700, {77}},    {"Cid", "digest:c", 300, 6000, 1200, {3, 9, 12}},
      {"Dee", "", 25, 3500, 50, {2, 4}},
  };
  return data;
}

// One Player Selection window over its own data, desktop and file.
struct Window {
  Window() : data(FivePlayers()) {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window opens with player `current` current, and the list has the focus.
  void Open(int16_t current) {
    data.Header.CurrentPlayer = current;
    data.TakeStoredSelection();
    rules.Load();
    rules.Activated();
    rules.PlayerGotFocus();
  }
  // The user picks list position `position` and leaves the list; then, when
  // `password` is given, types it into Current Password (its watch runs
  // ConfigurePasswordFields).
  void Choose(int position, const std::string& password = "") {
    rules.PlayerGotFocus();
    view.SelectPlayerListEntry(position);
    rules.PlayerSelectionChanged();
    rules.PlayerLostFocus();
    if (!password.empty()) {
      Type(PlayerControl::CurrentPassword, password);
      checker.AnswerAll(rules);
    }
  }
  // The user moves the focus from control `from` (none: from outside the
  // password boxes) to control `to`, and the window reports both.
  void MoveFocus(std::optional<PlayerControl> from, PlayerControl to) {
    view.focus = to;
    if (from == PlayerControl::CurrentPassword) rules.CurrentPasswordLostFocus(to);
    if (from == PlayerControl::NewPassword) rules.NewPasswordLostFocus();
    if (from == PlayerControl::ConfirmNewPassword) rules.ConfirmNewPasswordLostFocus();
    if (view.focus != to) return;  // taken back
    if (to == PlayerControl::CurrentPassword) rules.CurrentPasswordGotFocus();
    if (to == PlayerControl::NewPassword) rules.NewPasswordGotFocus();
    if (to == PlayerControl::ConfirmNewPassword) rules.ConfirmNewPasswordGotFocus();
  }
  // Focuses `box` and types `text` into it one character at a time; no
  // answer of the checker comes in between.
  void Type(PlayerControl box, const std::string& text) {
    if (view.focus != box) MoveFocus(view.focus, box);
    for (char c : text) {
      view.texts[box] += c;
      if (box == PlayerControl::CurrentPassword) rules.CurrentPasswordChanged();
      if (box == PlayerControl::NewPassword) rules.NewPasswordChanged();
      if (box == PlayerControl::ConfirmNewPassword) rules.ConfirmNewPasswordChanged();
    }
  }
  AppData Saved() {
    AppData saved;
    std::string reason;
    EXPECT_TRUE(DecodeData(files.files.at(kDataFileName), saved, reason)) << reason;
    return saved;
  }
  Names PlayerNames() const {
    Names names;
    for (const PlayerRecord& player : data.Players) names.push_back(player.Name);
    return names;
  }

  FakeDesk desk;
  MemoryFileStore files;
  AppData data;
  DataFile dataFile{data, files, desk};
  FakePlayerSelectionView view;
  FakePasswordChecker checker;
  PlayerSelection rules{data, dataFile, desk, view, checker};
};

class PlayerSelectionWindow : public ::testing::Test, protected Window {};

}  // namespace dlm::test
