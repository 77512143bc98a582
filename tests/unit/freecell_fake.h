// Makes a FakeDesk answer the keys Dealminder types as our FreeCell does:
// F3 opens "Game Number" with the focus; its box takes typed digits at the
// caret (after its text) or in place of its text once Home, Shift+End
// selected it; Enter there deals the box's number and retitles the main
// window "FreeCell Game #N"; Alt+F4 and Enter close it.
#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desk_fake.h"

namespace dlm::test {

inline std::ostream& operator<<(std::ostream& out, const FakeDesk::Typed& typed) {
  return out << '(' << typed.window << ": " << typed.keys << ')';
}

class FakeFreeCell {
 public:
  explicit FakeFreeCell(FakeDesk& desk) : desk_(desk) {
    desk_.onStart = [this](const std::string&) { Open("FreeCell"); };
    desk_.onKeys = [this](const std::string& window, const std::string& keys) {
      React(window, keys);
    };
  }

  // The main window's title now, "" when FreeCell is not running.
  std::string MainTitle() const {
    for (const std::string& title : desk_.windows) {
      if (title.starts_with("FreeCell")) return title;
    }
    return {};
  }
  void Open(const std::string& title) {
    desk_.OpenWindow(title);
    desk_.activeWindow = title;
  }
  // The deals dealt, in turn, as their number was typed.
  std::vector<std::string> dealt;

  // The Game Number dialog left open by the user with `text` typed in its
  // box, the caret after it and nothing selected.
  void OpenGameNumberHolding(const std::string& text) {
    Open("Game Number");
    boxText_ = text;
    boxSelected_ = false;
  }

 private:
  static bool EndsWithEnter(const std::string& keys) {
    if (keys.size() < 7) return false;
    std::string tail = keys.substr(keys.size() - 7);
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tail == "{ENTER}";
  }

  void React(const std::string& window, const std::string& keys) {
    const bool windowMenu = std::exchange(lastKeys_, keys) == "% ";
    if (window.starts_with("FreeCell") && (keys == "% N" || (windowMenu && keys == "N"))) {
      desk_.minimizedWindows.insert(window);
    } else if (window.starts_with("FreeCell") && (keys == "% R" || (windowMenu && keys == "R"))) {
      desk_.minimizedWindows.erase(window);
    } else if (keys == "{F3}" && window.starts_with("FreeCell")) {
      // The box comes up holding a number of its own, selected.
      OpenGameNumberHolding("617");
      boxSelected_ = true;
    } else if (window == "Game Number" && EndsWithEnter(keys)) {
      std::string typed = keys.substr(0, keys.size() - 7);
      if (typed.starts_with(kSelectAll)) {
        typed.erase(0, kSelectAll.size());
        boxSelected_ = true;
      }
      boxText_ = boxSelected_ && !typed.empty() ? typed : boxText_ + typed;
      desk_.CloseWindow("Game Number");
      if (!boxText_.empty()) {
        desk_.CloseWindow(MainTitle());
        Open("FreeCell Game #" + boxText_);
        dealt.push_back(boxText_);
      }
    } else if (window == "Game Over" && keys == "%N") {
      desk_.CloseWindow("Game Over");
    } else if (keys == "%{F4}" && window == "FreeCell") {
      desk_.CloseWindow(window);
    } else if (EndsWithEnter(keys) && keys.size() == 7 && window.starts_with("FreeCell Game")) {
      desk_.CloseWindow(window);  // Yes to "Do you want to resign this game?" after Alt+F4
    }
  }

  static constexpr std::string_view kSelectAll = "{HOME}+{END}";

  FakeDesk& desk_;
  std::string lastKeys_;
  std::string boxText_;  // the Game Number box's text
  bool boxSelected_ = false;
};

}  // namespace dlm::test
