// The About window's two pictures, drawn with GDI at any size: the logo, a
// hand of cards fanned on green baize, and the emblem, a banner naming the
// deals the program keeps.
#pragma once

#include <windows.h>

namespace dlm::win {

void DrawLogo(HDC dc, const RECT& bounds);
void DrawEmblem(HDC dc, const RECT& bounds, int dpi);

}  // namespace dlm::win
