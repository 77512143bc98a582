// Where the program's secondary windows open, relative to the window that
// opens them. All in twips, outer rectangles.
#pragma once

#include <cstdint>

namespace dlm {

// A window's outer rectangle on the screen, in twips.
struct TwipsRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Beside the owner: to its left when there is room, else to its right; level
// with its top when the window fits below that on the screen, else level
// with its bottom. `window` brings the size; the result has the position.
TwipsRect PlaceBeside(const TwipsRect& owner, TwipsRect window, int32_t screenHeight);
// Just below the main window when there is room, else just above it.
TwipsRect PlaceBelowOrAbove(const TwipsRect& main, TwipsRect window, int32_t screenHeight);

}  // namespace dlm
