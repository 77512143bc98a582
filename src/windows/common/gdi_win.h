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
// The system's message-box font, scaled to `dpi`.
UniqueFont MessageFont(int dpi);

}  // namespace dlm::win
