#include "windows/common/gdi_win.h"

#include "windows/common/twips_win.h"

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

UniqueFont MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  const int systemDpi = ScreenDpi();
  if (systemDpi != dpi) font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
  return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace dlm::win
