// A paged help window's controls as its rules see them. help_win.cpp
// implements this on the real controls; unit tests use a fake.
#pragma once

#include <string>

namespace dlm {

enum class HelpControl { Label, Previous, Next };

class HelpView {
 public:
  virtual ~HelpView() = default;

  virtual void SetText(HelpControl control, const std::string& text) = 0;
  virtual void Enable(HelpControl control, bool enabled) = 0;
};

}  // namespace dlm
