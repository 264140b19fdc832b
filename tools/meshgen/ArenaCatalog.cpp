/*
 * Builds the arena table on the first call and returns a reference to that same list each time,
 * valid until the program ends.
 */
#include "tools/meshgen/ArenaCatalog.h"

namespace Meshgen {

const std::vector<ArenaEntry>& ArenaCatalog() {
    static const std::vector<ArenaEntry> arenas = {
        {0, "dust bowl", "Dust Bowl", Theme::DustBowl},   {1, "junkyard", "Junkyard", Theme::Junkyard},
        {2, "parking lot", "Parking Lot", Theme::ParkingLot}, {3, "harbour", "Harbour", Theme::Harbour},
        {4, "quarry", "Quarry", Theme::Quarry},           {5, "snow field", "Snow Field", Theme::SnowField},
    };
    return arenas;
}

}  // namespace Meshgen
