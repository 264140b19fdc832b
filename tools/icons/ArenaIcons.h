#pragma once
// Arena plans seen from above for the arena panel: the walled floor, its ramps and obstacles.
#include "tools/icons/Canvas.h"

namespace Tools::Icons {

enum class ArenaLayout { Bowl, Junkyard, ParkingLot, Harbour, Quarry, SnowField };

inline constexpr int kArenaIconSize = 128;

void DrawArena(Canvas& canvas, ArenaLayout layout);

}  // namespace Tools::Icons
