// A Player Selection window without a desktop: control texts, shown and
// enabled states, the focus and the player list, all in memory. Every
// control starts shown and enabled, so that hiding or disabling one shows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "windows/players/player_selection_view.h"

namespace dlm::test {

class FakePlayerSelectionView : public PlayerSelectionView {
 public:
  std::map<PlayerControl, std::string> texts;
  std::map<PlayerControl, bool> shown;
  std::map<PlayerControl, bool> enabled;
  PlayerControl focus = PlayerControl::Player;
  std::vector<std::string> list;
  int selection = -1;

  std::string Text(PlayerControl control) override {
    if (control == PlayerControl::Player) return selection >= 0 ? list.at(selection) : "";
    return texts[control];
  }
  void SetText(PlayerControl control, const std::string& text) override { texts[control] = text; }
  void Show(PlayerControl control, bool on) override { shown[control] = on; }
  bool IsShown(PlayerControl control) override {
    auto found = shown.find(control);
    return found == shown.end() || found->second;
  }
  void Enable(PlayerControl control, bool on) override { enabled[control] = on; }
  bool IsEnabled(PlayerControl control) override {
    auto found = enabled.find(control);
    return found == enabled.end() || found->second;
  }
  void Focus(PlayerControl control) override { focus = control; }
  // The password boxes keep one text, taken as UTF-8.
  SecretText PasswordText(PlayerControl box) override {
    ++passwordReads;
    return SecretText(texts[box]);
  }
  void SetPasswordText(PlayerControl box, std::string_view text) override {
    texts[box] = std::string(text);
  }
  int PasswordLength(PlayerControl box) override { return static_cast<int>(texts[box].size()); }
  int passwordReads = 0;
  void ShowBusy(bool on) override {
    busy = on;
    if (on) ++busySpells;
  }
  bool busy = false;
  int busySpells = 0;

  void ClearPlayerList() override {
    list.clear();
    selection = -1;
  }
  void AddPlayerListEntry(const std::string& name) override { list.push_back(name); }
  void ReplacePlayerListEntry(int position, const std::string& name) override {
    list.at(position) = name;
  }
  // As a real list does, removing an entry leaves nothing selected.
  void RemovePlayerListEntry(int position) override {
    list.erase(list.begin() + position);
    selection = -1;
  }
  void SelectPlayerListEntry(int position) override {
    if (position >= static_cast<int>(list.size())) position = -1;
    selection = position;
  }
  int SelectedPlayerListEntry() override { return selection; }
  int PlayerListCount() override { return static_cast<int>(list.size()); }
  std::string PlayerListEntry(int position) override { return list.at(position); }
};

}  // namespace dlm::test
