// Owned GDI objects and device contexts, released when their holder goes,
// and the measure of a text as it is drawn.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string_view>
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

// A window's device context, or the screen's for none, released when this
// goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The font a control draws its text in: the one it was given, else the
// system font.
HFONT WindowFont(HWND window);

// The size in pixels of `text` on one line in the DC's current font, every
// character as it is (no prefixes, no tabs).
SIZE TextExtent(HDC dc, std::wstring_view text);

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

// The format of a 32-bit picture of `width` by `height` pixels whose rows
// run from the top, as CreateDIBSection and GetDIBits take it.
BITMAPINFO TopDownBitmapInfo(int width, int height);

// A font of `points` size for the screen's `dpi`. Where the face is missing
// the system picks its substitute.
UniqueFont MakeFont(const wchar_t* face, double points, int dpi, bool bold = false);

// Whether `font` has a glyph of its own for every character of `text`: a
// missing one would be drawn as the font's default character (a box).
bool HasGlyphs(HFONT font, std::wstring_view text);
// The first of `faces` whose font of `points` size has every character of
// `text` (HasGlyphs); null when none has.
UniqueFont FontWithGlyphs(std::wstring_view text, std::span<const wchar_t* const> faces,
                          double points, int dpi);

}  // namespace dlm::win
