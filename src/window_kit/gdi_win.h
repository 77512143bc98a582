// Owned GDI objects, released when their holder goes.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace dlm::win {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <class Handle>
using UniqueGdi = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
using UniqueFont = UniqueGdi<HFONT>;

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
// A memory device context of our own.
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Selects an object into a DC for the lifetime of this value.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, old_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A solid brush and pen selected for one shape, put back and deleted when
// it is drawn.
class Paint {
 public:
  Paint(HDC dc, COLORREF fill, COLORREF edge, int width = 1)
      : brush_(CreateSolidBrush(fill)),
        pen_(CreatePen(PS_SOLID, width, edge)),
        useBrush_(dc, brush_.get()),
        usePen_(dc, pen_.get()) {}

 private:
  UniqueGdi<HBRUSH> brush_;
  UniqueGdi<HPEN> pen_;
  Selection useBrush_;
  Selection usePen_;
};

// A font of `points` size for the screen's `dpi`. Where the face is missing
// the system picks its substitute.
UniqueFont MakeFont(const wchar_t* face, double points, int dpi, bool bold = false);
// The font of the program's windows: "MS Sans Serif" 8 pt, the face their
// twips layouts are measured in. The system's message font (Tahoma 8 pt,
// Segoe UI 9 pt) is wider, and cuts labels such as "Confirm New Password:".
UniqueFont DialogFont(int dpi);

}  // namespace dlm::win
