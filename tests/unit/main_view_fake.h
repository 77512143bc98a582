// A main window without a desktop: control texts, enabled states, the focus,
// the skipped-games list and the window's rectangle, all in memory.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "windows/main/main_view.h"

namespace dlm::test {

class FakeMainView : public MainView {
 public:
  std::map<MainControl, std::string> texts;
  std::map<MainControl, bool> enabled;
  MainControl focus = MainControl::Player;
  std::vector<std::string> list;
  int selection = -1;
  TwipsRect bounds{0, 0, 2715, 2910};
  bool minimized = false;
  // Runs while the Add Skips window is "open".
  std::function<void()> onAddSkips;
  int addSkipsOpened = 0;
  // Runs while the Player Selection window is "open".
  std::function<void()> onPlayerSelection;
  int playerSelectionOpened = 0;

  std::string Text(MainControl control) override { return texts[control]; }
  void SetText(MainControl control, const std::string& text) override { texts[control] = text; }
  void Enable(MainControl control, bool on) override { enabled[control] = on; }
  bool IsEnabled(MainControl control) override {
    auto found = enabled.find(control);
    return found == enabled.end() || found->second;
  }
  void Focus(MainControl control) override { focus = control; }
  void ClearSkipList() override {
    list.clear();
    selection = -1;
  }
  void AddSkipListEntry(const std::string& text) override { list.push_back(text); }
  void RemoveSkipListEntry(int position) override {
    list.erase(list.begin() + position);
    selection = -1;
  }
  void SelectSkipListEntry(int position) override {
    selection = position;
    texts[MainControl::Skips] = position >= 0 ? list.at(position) : "";
  }
  int SelectedSkipListEntry() override { return selection; }
  int SkipListCount() override { return static_cast<int>(list.size()); }
  std::string SkipListEntry(int position) override { return list.at(position); }
  TwipsRect Bounds() override { return bounds; }
  void MoveTo(int32_t left, int32_t top) override {
    bounds.left = left;
    bounds.top = top;
  }
  bool IsMinimized() override { return minimized; }
  // As the real window does, a restore reports itself.
  std::function<void()> onRestore;
  void Restore() override {
    minimized = false;
    if (onRestore) onRestore();
  }
  // Whether the notice that FreeCell does not respond shows, and how often
  // it was put up.
  bool waitingForFreeCell = false;
  int freeCellNotices = 0;
  std::optional<int16_t> dealNotShown;  // the deal the notice names, while it shows
  int dealNotShownNotices = 0;
  void SetWaitingForFreeCell(bool waiting) override {
    if (waiting && !waitingForFreeCell) ++freeCellNotices;
    waitingForFreeCell = waiting;
  }
  void SetDealNotShown(std::optional<int16_t> deal) override {
    if (deal) ++dealNotShownNotices;
    dealNotShown = deal;
  }
  void ShowAddSkips() override {
    ++addSkipsOpened;
    if (onAddSkips) onAddSkips();
  }
  bool ShowPlayerSelection() override {
    ++playerSelectionOpened;
    if (onPlayerSelection) onPlayerSelection();
    return playerSelectionConfirmed;
  }
  // False: the program was ended from outside while the window was open.
  bool playerSelectionConfirmed = true;
};

}  // namespace dlm::test
