// The main window's rules: the start sequence, the game sequence (Game box,
// Next, Restart) and the display of the current player's data. Portable: the
// window itself (dealminder_win.cpp) only forwards its events here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "data/data_model.h"
#include "windows/main/main_view.h"
#include "windows/players/player_selection.h"

namespace dlm {

class DataFile;
class DeskServices;
class FreeCellControl;

class Dealminder {
 public:
  Dealminder(AppData& data, DataFile& file, DeskServices& desk, FreeCellControl& freeCell,
             MainView& view);

  // The window's load handler: reads or creates the data file, measures the
  // screen and the window, makes sure FreeCell runs, places the window and
  // shows the current player's deal.
  void Load();

  void DisplayPlayerData();
  void ConfigureSkippedGames();
  void ProcessNewGame();

  void GameGotFocus();
  void GameEnterPressed();
  void GameLostFocus();
  void NextClick();
  void RestartClick();

  // Skipped games.
  bool DuplicateGame(const std::string& gameText);
  void SkipClick();
  void PlayClick();
  void DeleteClick();
  void AddClick();
  // The Add Skips window's Add: true when `typed` was added to the list; then
  // `shown` is the number as the window's box shows it.
  bool AddTypedSkip(const std::string& typed, std::string& shown);

  // The Player button: keeps the window's place for the current player,
  // lets the user choose a player in the Player Selection window, then
  // moves the window to the chosen player's place and shows their data and
  // their deal.
  void PlayerClick();
  // The Player Selection window's rules over this program's data, data file
  // and desktop, for the window that the main window opens; `checker`
  // checks its passwords and makes their digests.
  PlayerSelection MakePlayerSelection(PlayerSelectionView& view, PasswordChecker& checker);

  // Window placement and state mirroring.
  void UpdatePlayerWindowPosition();
  void WindowRestored();
  void WindowMinimized();
  // The close handler; the window ends the program when it returns.
  void Unload();

  // While FreeCell does not respond: once it does again, ends the wait and
  // shows the deal that was asked for meanwhile.
  void FreeCellCheck();

  int32_t ScreenHeight() const { return data_.ScreenHeight; }

 private:
  // The list position of the skipped deal that reads `gameText`, or -1.
  int FindSkip(const std::string& gameText) const;
  // Runs a skip-list edit on the current player's list and count; the
  // count is stored and run-time alike afterwards.
  template <typename Edit>
  auto EditSkips(Edit edit);
  // Makes FreeCell show `game`, never inside another such display.
  void ShowDeal(int16_t game);
  // Stores a window place (its outer left and top, in twips) as the
  // player's, held to where the whole window shows on the screen.
  void HoldPlaceOnScreen(PlayerRecord& player, int32_t left, int32_t top) const;
  // True, with the user told, when the list holds all the skips it can.
  bool SkipListFull();
  void EnableGameSteps(bool enabled);
  void EnableSkipList(bool enabled);
  // Tries each (window, keys) row in order, whatever the rows before did.
  struct MirrorRow {
    const char* window;
    const char* keys;
    const char* moreKeys;
    // Typed only into a minimized window: the window menu's Restore on a
    // maximized one would shrink it to its normal size.
    bool minimizedOnly = false;
  };
  void Mirror(std::initializer_list<MirrorRow> rows);
  // The user is told that FreeCell does not respond, once, until it does.
  void WaitForFreeCell();

  AppData& data_;
  DataFile& file_;
  DeskServices& desk_;
  FreeCellControl& freeCell_;
  MainView& view_;
  bool enterHandled_ = false;
  bool displaying_ = false;
  std::optional<int16_t> pendingDeal_;
  bool waitingForFreeCell_ = false;
  // The last deal that a FreeCell which did not respond could not show.
  std::optional<int16_t> refusedDeal_;
};

// The deal a Game box text asks for: its leading number rounded, held to
// 1..maxGame however large or small.
int16_t GameNumberFromText(const std::string& text, int16_t maxGame);
// A number as the program shows it: plain decimal digits, "-" for negatives.
std::string DecimalText(int64_t number);

}  // namespace dlm
