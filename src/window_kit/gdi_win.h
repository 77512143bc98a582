// Owned GDI objects, released when their holder goes.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace dlm::win {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// A font of `points` size for the screen's `dpi`. Where the face is missing
// the system picks its substitute.
UniqueFont MakeFont(const wchar_t* face, double points, int dpi, bool bold = false);
// The font of the program's windows: "MS Sans Serif" 8 pt, the face their
// twips layouts are measured in. The system's message font (Tahoma 8 pt,
// Segoe UI 9 pt) is wider, and cuts labels such as "Confirm New Password:".
UniqueFont DialogFont(int dpi);

}  // namespace dlm::win
