#include "base/twips_win.h"

#include "base/gdi_win.h"

namespace dlm::win {

int ScreenDpi() {
  const WindowDc screen(nullptr);
  if (!screen.get()) return 96;
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? dpi : 96;
}

int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }
int PixelsToTwips(int pixels, int dpi) { return MulDiv(pixels, 1440, dpi); }

}  // namespace dlm::win
