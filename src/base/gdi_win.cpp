#include "base/gdi_win.h"

#include <algorithm>
#include <vector>

namespace dlm::win {

BITMAPINFO TopDownBitmapInfo(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

UniqueFont MakeFont(const wchar_t* face, double points, int dpi, bool bold) {
  LOGFONTW font{};
  font.lfHeight = -static_cast<LONG>(points * dpi / 72.0 + 0.5);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&font));
}

HFONT WindowFont(HWND window) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

SIZE TextExtent(HDC dc, std::wstring_view text) {
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  return extent;
}

bool HasGlyphs(HFONT font, std::wstring_view text) {
  const WindowDc screen(nullptr);
  const Selection useFont(screen.get(), font);
  std::vector<WORD> glyphs(text.size());
  if (GetGlyphIndicesW(screen.get(), text.data(), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
    return false;
  }
  return std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
}

UniqueFont FontWithGlyphs(std::wstring_view text, std::span<const wchar_t* const> faces,
                          double points, int dpi) {
  for (const wchar_t* face : faces) {
    UniqueFont font = MakeFont(face, points, dpi);
    if (font && HasGlyphs(font.get(), text)) return font;
  }
  return nullptr;
}

}  // namespace dlm::win
