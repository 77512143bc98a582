// Draws the table: the free cells, the foundations and the columns as the
// session holds them, the chosen card tinted and dragged cards under the
// pointer; over them the cards on their way and a covered card shown whole.
#pragma once

#include <windows.h>

#include <optional>

#include "game/core/motion.h"
#include "game/core/session.h"

namespace game::win {

// What the window draws over the session's board: the cards on their way
// at `now`, and the covered card the right button shows whole.
struct Overlay {
  const Motion* motion = nullptr;
  long long now = 0;
  std::optional<Card> peeked;
};

// Paints a table of `width` × `height` pixels into `dc`.
void PaintBoard(HDC dc, int width, int height, const Session& session, const Overlay& overlay = {});

}  // namespace game::win
