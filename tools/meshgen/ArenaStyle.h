#pragma once
// What makes one arena theme look like itself: outline, ground, wall, scenery, light.
#include "engine/core/Color.h"
#include "tools/meshgen/ArenaCatalog.h"
#include "tools/meshgen/ArenaProps.h"
#include "tools/meshgen/ArenaWalls.h"
#include "tools/meshgen/Breakables.h"
#include "tools/meshgen/Terrain.h"

#include <optional>
#include <vector>

namespace Meshgen {

struct ArenaStyle {
    Outline outline;
    TerrainShape terrain;
    Engine::Color ground;
    WallKind walls = WallKind::Blocks;
    std::optional<WallKind> northWall;  // a different wall on the rectangle's +z side
    std::vector<Prop> props;            // drawn from at random for the obstacles
    std::vector<BreakableKind> breakables;
    Engine::Color ramp;
    bool snowy = false;
    Engine::Color lines{0.9f, 0.9f, 0.86f};  // the paint of the markings
    bool bays = false;                        // painted parking bays
    bool water = false;     // sea beyond the north wall, the ground dropping to it
    bool lamps = false;     // lamp posts along the wall
    Engine::Color sky, ambient, sun;
    float sunIntensity = 1;
    Engine::Vector3 sunDirection{0.3f, -1, 0.4f};
    uint64_t seed = 1;
};

ArenaStyle StyleFor(Theme theme);

}  // namespace Meshgen
