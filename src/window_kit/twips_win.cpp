#include "window_kit/twips_win.h"

namespace dlm::win {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }
int PixelsToTwips(int pixels, int dpi) { return MulDiv(pixels, 1440, dpi); }

TwipsRect WindowTwips(HWND window, int dpi) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {PixelsToTwips(rect.left, dpi), PixelsToTwips(rect.top, dpi),
          PixelsToTwips(rect.right - rect.left, dpi), PixelsToTwips(rect.bottom - rect.top, dpi)};
}

void MoveWindowTwips(HWND window, int32_t left, int32_t top, int dpi) {
  SetWindowPos(window, nullptr, TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace dlm::win
