// The window that a drive search shows while it runs ("Searching"). The search
// itself is portable; searching_window_win.cpp is the Windows face of it.
#pragma once

#include <string>

namespace dlm {

class SearchView {
 public:
  virtual ~SearchView() = default;
  // Shows the window (modeless) and paints it.
  virtual void Show() = 0;
  // Shows `path` in the path label and repaints that label before returning,
  // so the label is current even while no events are being handled.
  virtual void DisplayCurrentPath(const std::string& path) = 0;
  // Closes the window; Show may open it again later.
  virtual void Close() = 0;
};

}  // namespace dlm
