#pragma once
// The wall around an arena: its outline, the slots along it, and the piece each theme puts there.
#include "tools/meshgen/ArenaMaterials.h"
#include "tools/meshgen/Frame.h"
#include "tools/meshgen/Mesh.h"

#include <algorithm>
#include <vector>

namespace Meshgen {

// A circle of `radius`, or a rectangle of half-extents `half` (x, z), centred on the origin.
struct Outline {
    bool round = true;
    float radius = 46;
    Vector2 half{48, 42};

    // The point (x, z) at `share` (0..1) of the way from the centre to the outline in direction
    // angle (degrees, 0 = +z, 90 = +x).
    Vector2 Towards(float angle, float share) const;
    // How far (x, z) lies inside the outline, to its nearest point (negative outside).
    float Inside(Vector2 p) const;
    // The direction into the arena, square to the outline at its point nearest p.
    Vector2 InwardAt(Vector2 p) const;
    float Reach() const { return round ? radius : std::max(half.x, half.y); }
};

struct WallSlot {
    Vector2 centre;  // (x, z) on the outline
    float yaw;       // degrees: the slot's local x runs along the wall, local z points out
    float length;
    bool north;      // on the rectangle's +z side
};

std::vector<WallSlot> WallSlots(const Outline& outline, float slotLength);

enum class WallKind { Blocks, Scrap, Jersey, Containers, Rocks, SnowBanks };

float SlotLength(WallKind kind);
// How far a piece of wall reaches into the arena from its slot's centre line.
float WallReach(WallKind kind);
// One piece of wall on a slot's frame (origin on the ground); `index` varies colours and stacking.
void AddWallPiece(WallKind kind, Mesh& mesh, ArenaMaterials& materials, const Frame& frame, float length, int index);

}  // namespace Meshgen
