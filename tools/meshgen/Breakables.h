#pragma once
// Scenery made of separate pieces that fit together, to fall apart when hit hard enough. Built
// around the object's base centre; each piece's mesh is relative to its own centre.
#include "tools/meshgen/ArenaMaterials.h"
#include "tools/meshgen/Mesh.h"

#include <vector>

namespace Meshgen {

enum class BreakableKind { CrateStack, BrickWall, BarrelPyramid, Snowman, IceWall, RockPile, WoodFence, PalletStack };

struct Piece {
    Vector3 centre;
    Mesh mesh;
};

std::vector<Piece> BuildBreakable(BreakableKind kind, ArenaMaterials& materials);

}  // namespace Meshgen
