#include "window_kit/gdi_win.h"

namespace dlm::win {

UniqueFont MakeFont(const wchar_t* face, double points, int dpi, bool bold) {
  LOGFONTW font{};
  font.lfHeight = -static_cast<LONG>(points * dpi / 72.0 + 0.5);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
  return UniqueFont(CreateFontIndirectW(&font));
}

UniqueFont DialogFont(int dpi) { return MakeFont(L"MS Sans Serif", 8, dpi); }

}  // namespace dlm::win
