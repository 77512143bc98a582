// Places on our FreeCell's board by their kind and index, for the game's tests.
#pragma once

#include "game/core/board.h"

namespace game::testing {

inline Spot Col(int i) { return {Area::Column, i}; }
inline Spot Cell(int i) { return {Area::FreeCell, i}; }
inline Spot Found(int i) { return {Area::Foundation, i}; }

}  // namespace game::testing
