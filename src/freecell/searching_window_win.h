// The "Searching" window shown while the drives are searched for FreeCell: a
// fixed dialog frame without window menu or minimize and maximize buttons,
// off the task bar, with an hourglass pointer, a "Searching for
// Freecell.exe..." label and a label holding the directory being searched.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "freecell/search_view.h"

namespace dlm::win {

class SearchingWindow : public SearchView {
 public:
  SearchingWindow() = default;
  SearchingWindow(const SearchingWindow&) = delete;
  SearchingWindow& operator=(const SearchingWindow&) = delete;
  ~SearchingWindow() override;

  // The window that owns the Searching window, keeping it above that one.
  // Without an owner the window makes a hidden one of its own: an owned
  // window is what keeps it off the task bar.
  void SetOwner(HWND owner) { owner_ = owner; }

  // Creates the window with its client area's top left at 4770, 1845 twips,
  // shows and paints it. Does nothing when it is open already.
  void Show() override;
  // Sets the path label's text and paints the label before returning.
  void DisplayCurrentPath(const std::string& path) override;
  // Destroys the window.
  void Close() override;

  HWND Handle() const { return hwnd_; }
  HWND PathLabel() const { return pathLabel_; }

 private:
  struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
  };
  using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND owner_ = nullptr;
  HWND ownHiddenOwner_ = nullptr;
  HWND hwnd_ = nullptr;
  HWND pathLabel_ = nullptr;
  Font labelFont_;
  Font pathFont_;
};

}  // namespace dlm::win
