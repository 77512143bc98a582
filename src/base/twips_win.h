// Twips, the unit of every position and size the program keeps (1440 to the
// inch), and the screen's pixels, converted with the real dpi.
#pragma once

#include <windows.h>

namespace dlm::win {

// The screen's dots per inch (96 when it cannot be read).
int ScreenDpi();
int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);

}  // namespace dlm::win
