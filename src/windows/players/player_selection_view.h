// The Player Selection window's controls as its rules see them. The Win32
// window implements this on the real controls; unit tests use a fake.
//
// Texts and list entries are bytes in the ANSI code page, as the data file
// stores them; the window converts to and from what its controls show. The
// password boxes' texts also come in UTF-8 (PasswordText), which loses
// nothing that was typed, as SecretText, which leaves no copy behind.
#pragma once

#include <string>
#include <string_view>

#include "base/secret_text.h"

namespace dlm {

enum class PlayerControl {
  Player,
  CurrentPassword,
  NewPassword,
  ConfirmNewPassword,
  OK,
  Add,
  Edit,
  Remove,
  Help,
};

class PlayerSelectionView {
 public:
  virtual ~PlayerSelectionView() = default;

  virtual std::string Text(PlayerControl control) = 0;
  virtual void SetText(PlayerControl control, const std::string& text) = 0;
  // Only the three password boxes are ever hidden; their labels always show.
  virtual void Show(PlayerControl control, bool shown) = 0;
  virtual bool IsShown(PlayerControl control) = 0;
  virtual void Enable(PlayerControl control, bool enabled) = 0;
  virtual bool IsEnabled(PlayerControl control) = 0;
  virtual void Focus(PlayerControl control) = 0;
  // A password box's text in UTF-8, exactly as typed: Text gives its ANSI
  // rendering, which may lose characters, and a password is digested whole.
  virtual SecretText PasswordText(PlayerControl box) = 0;
  virtual void SetPasswordText(PlayerControl box, std::string_view text) = 0;
  // The number of characters in a password box, without fetching its text.
  virtual int PasswordLength(PlayerControl box) = 0;
  // The wait cursor, while the rules wait for a digest.
  virtual void ShowBusy(bool busy) = 0;

  // The Player drop-down list; positions count from 0, -1 is none. Changes
  // made through these never report themselves back as selection changes
  // (PlayerSelection::PlayerSelectionChanged is for the user's changes).
  virtual void ClearPlayerList() = 0;
  virtual void AddPlayerListEntry(const std::string& name) = 0;
  // Replaces the text of an entry; the selection stays where it is, and a
  // selected entry shows its new text.
  virtual void ReplacePlayerListEntry(int position, const std::string& name) = 0;
  virtual void RemovePlayerListEntry(int position) = 0;
  // Selects an entry and makes its text the list's text.
  virtual void SelectPlayerListEntry(int position) = 0;
  virtual int SelectedPlayerListEntry() = 0;
  virtual int PlayerListCount() = 0;
  virtual std::string PlayerListEntry(int position) = 0;
};

}  // namespace dlm
