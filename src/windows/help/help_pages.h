// The paging of the two help windows with Previous and Next buttons.
#pragma once

#include <cstdint>

#include "windows/help/help_view.h"

namespace dlm {

// The main window's help: four pages, kept while the window stays open.
class MainHelpPaging {
 public:
  explicit MainHelpPaging(HelpView& view) : view_(view) {}

  void Load();
  void NextClick();
  void PreviousClick();

  int16_t Page = 1;

 private:
  HelpView& view_;
};

// The Player Selection window's help: two pages, back to the first each
// time the window is activated.
class PlayerSelectionHelpPaging {
 public:
  explicit PlayerSelectionHelpPaging(HelpView& view) : view_(view) {}

  void Activated();
  void NextClick();
  void PreviousClick();

 private:
  HelpView& view_;
};

}  // namespace dlm
