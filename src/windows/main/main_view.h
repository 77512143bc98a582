// The main window's controls as its rules see them. dealminder_win.cpp
// implements this on the real controls; unit tests use a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "window_kit/placement.h"

namespace dlm {

enum class MainControl {
  Player,
  Help,
  GameLabel,
  Game,
  About,
  Next,
  Skip,
  Restart,
  Skipped,
  Skips,
  Play,
  Delete,
  Add,
};

class MainView {
 public:
  virtual ~MainView() = default;

  virtual std::string Text(MainControl control) = 0;
  virtual void SetText(MainControl control, const std::string& text) = 0;
  virtual void Enable(MainControl control, bool enabled) = 0;
  virtual bool IsEnabled(MainControl control) = 0;
  virtual void Focus(MainControl control) = 0;

  // The drop-down list of the Skips box; positions count from 0, -1 is none.
  virtual void ClearSkipList() = 0;
  virtual void AddSkipListEntry(const std::string& text) = 0;
  virtual void RemoveSkipListEntry(int position) = 0;
  virtual void SelectSkipListEntry(int position) = 0;
  virtual int SelectedSkipListEntry() = 0;
  virtual int SkipListCount() = 0;
  virtual std::string SkipListEntry(int position) = 0;

  // The window's outer rectangle on the screen, in twips.
  virtual TwipsRect Bounds() = 0;
  virtual void MoveTo(int32_t left, int32_t top) = 0;
  virtual bool IsMinimized() = 0;
  // Sets a minimized window back to normal; the window then reports the
  // change to Dealminder::WindowRestored itself.
  virtual void Restore() = 0;

  // While waiting: a notice that does not block this window tells the user
  // that FreeCell does not respond, and Dealminder::FreeCellCheck runs about
  // once a second (never while a modal window of this program is open).
  // Not waiting: the notice is gone, and so are the checks.
  virtual void SetWaitingForFreeCell(bool waiting) = 0;
  // With a deal: a notice that does not block this window tells the user
  // that FreeCell did not show that deal, though it is saved. Without one:
  // that notice is gone.
  virtual void SetDealNotShown(std::optional<int16_t> deal) = 0;

  // Opens the Add Skips window modally, placed below or above this one, and
  // returns when it closes.
  virtual void ShowAddSkips() = 0;
  // Opens the Player Selection window modally, beside this one, over the
  // rules of Dealminder::MakePlayerSelection, and returns when it closes:
  // true by its OK, with the chosen player current; false when the program
  // is ended from outside while it is open, with nothing chosen
  // (PlayerSelection::Abandon).
  virtual bool ShowPlayerSelection() = 0;
};

}  // namespace dlm
