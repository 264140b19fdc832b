#pragma once
// The catalog's arenas (their fileName names the model file), each with its theme.
#include <string>
#include <vector>

namespace Meshgen {

enum class Theme { DustBowl, Junkyard, ParkingLot, Harbour, Quarry, SnowField };

struct ArenaEntry {
    int id;
    std::string fileName;  // lower case, as in the catalog
    std::string name;
    Theme theme;
};

const std::vector<ArenaEntry>& ArenaCatalog();

}  // namespace Meshgen
