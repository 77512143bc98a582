#include "windows/help/help_pages.h"

#include "windows/help/help_texts.h"

namespace dlm {

namespace {

constexpr int16_t kMainHelpPageCount = 4;

}  // namespace

void MainHelpPaging::Load() {
  Page = 1;
  view_.SetText(HelpControl::Label, MainHelpPages()[0]);
  view_.Enable(HelpControl::Previous, false);
}

// Each button is usable only where it leads to a page: Next never past the
// last, Previous never before the first.
void MainHelpPaging::NextClick() {
  if (Page >= kMainHelpPageCount) return;
  ++Page;
  view_.SetText(HelpControl::Label, MainHelpPages()[Page - 1]);
  if (Page == 2) {
    view_.Enable(HelpControl::Previous, true);
  } else if (Page == kMainHelpPageCount) {
    view_.Enable(HelpControl::Next, false);
  }
}

void MainHelpPaging::PreviousClick() {
  if (Page <= 1) return;
  --Page;
  view_.SetText(HelpControl::Label, MainHelpPages()[Page - 1]);
  if (Page == 1) {
    view_.Enable(HelpControl::Previous, false);
  } else if (Page == kMainHelpPageCount - 1) {
    view_.Enable(HelpControl::Next, true);
  }
}

void PlayerSelectionHelpPaging::Activated() {
  view_.SetText(HelpControl::Label, PlayerSelectionHelpPages()[0]);
  view_.Enable(HelpControl::Previous, false);
  view_.Enable(HelpControl::Next, true);
}

void PlayerSelectionHelpPaging::NextClick() {
  view_.Enable(HelpControl::Previous, true);
  view_.Enable(HelpControl::Next, false);
  view_.SetText(HelpControl::Label, PlayerSelectionHelpPages()[1]);
}

void PlayerSelectionHelpPaging::PreviousClick() {
  view_.Enable(HelpControl::Next, true);
  view_.Enable(HelpControl::Previous, false);
  view_.SetText(HelpControl::Label, PlayerSelectionHelpPages()[0]);
}

}  // namespace dlm
