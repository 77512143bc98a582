// A help window's controls as plain values.
#pragma once

#include <map>
#include <string>

#include "windows/help/help_view.h"

namespace dlm {

// Keeps the last text and state set for each control, so a test can read back what the paging code
// left on show.
class FakeHelpView : public HelpView {
 public:
  void SetText(HelpControl control, const std::string& text) override { texts[control] = text; }
  void Enable(HelpControl control, bool enabled) override { disabled[control] = !enabled; }

  std::string Label() const {
    return texts.count(HelpControl::Label) ? texts.at(HelpControl::Label) : "";
  }
  // A control that was never passed to Enable counts as enabled, so greying a button takes an
  // explicit call.
  bool IsEnabled(HelpControl control) const {
    return !disabled.count(control) || !disabled.at(control);
  }

  std::map<HelpControl, std::string> texts;
  std::map<HelpControl, bool> disabled;  // controls start enabled
};

}  // namespace dlm
