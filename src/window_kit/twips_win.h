// Twips, the unit of every position and size the program keeps (1440 to the
// inch), and the screen's pixels, converted with the real dpi.
#pragma once

#include <windows.h>

#include "window_kit/placement.h"

namespace dlm::win {

// The screen's dots per inch (96 when it cannot be read).
int ScreenDpi();
int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);

// A window's outer rectangle on the screen, in twips.
TwipsRect WindowTwips(HWND window, int dpi);
// Moves a window's outer top left corner, keeping its size and z-order.
void MoveWindowTwips(HWND window, int32_t left, int32_t top, int dpi);

}  // namespace dlm::win
