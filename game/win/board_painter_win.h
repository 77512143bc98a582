// Draws the table: the free cells, the foundations and the columns as the
// session holds them, the chosen card tinted and dragged cards under the
// pointer.
#pragma once

#include <windows.h>

#include "game/core/session.h"

namespace game::win {

// Paints a table of `width` × `height` pixels into `dc`.
void PaintBoard(HDC dc, int width, int height, const Session& session);

}  // namespace game::win
