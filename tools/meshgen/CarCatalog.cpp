/*
 * Holds the fixed table of cars that can be built, pairing a file name and a display name with a
 * design family and paint colours. CarCatalog returns a reference to one shared table, so callers
 * see the same rows in the same order without copying them. BuildCar takes one such row, its shape
 * coming from the family and its colours from the palette.
 */
#include "tools/meshgen/CarCatalog.h"

namespace Meshgen {

const std::vector<CarEntry>& CarCatalog() {
    using Engine::Color;
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid. Rows with two colours keep CarPalette's default rim; the rally car and the wish car
    // set a third.
    static const std::vector<CarEntry> cars = {
        {"sedan", "Sedan", Family::Sedan, {Color(0.16f, 0.32f, 0.62f), Color(0.85f, 0.85f, 0.88f)}},
        {"hatchback", "Hatchback", Family::Hatchback, {Color(0.93f, 0.74f, 0.12f), Color(0.15f, 0.15f, 0.15f)}},
        {"station wagon", "Station Wagon", Family::StationWagon, {Color(0.25f, 0.45f, 0.3f), Color(0.82f, 0.78f, 0.66f)}},
        {"pickup", "Pickup", Family::Pickup, {Color(0.62f, 0.16f, 0.12f), Color(0.9f, 0.9f, 0.9f)}},
        {"van", "Van", Family::Van, {Color(0.9f, 0.9f, 0.86f), Color(0.2f, 0.45f, 0.75f)}},
        {"bus", "Bus", Family::Bus, {Color(0.95f, 0.68f, 0.05f), Color(0.12f, 0.12f, 0.12f)}},
        {"truck", "Truck", Family::Truck, {Color(0.2f, 0.5f, 0.72f), Color(0.78f, 0.8f, 0.82f)}},
        {"sports car", "Sports Car", Family::SportsCar, {Color(0.85f, 0.08f, 0.1f), Color(0.1f, 0.1f, 0.1f)}},
        {"muscle car", "Muscle Car", Family::MuscleCar, {Color(0.1f, 0.1f, 0.12f), Color(0.95f, 0.55f, 0.05f)}},
        {"rally car", "Rally Car", Family::RallyCar, {Color(0.92f, 0.92f, 0.94f), Color(0.1f, 0.3f, 0.8f),
                                                      Color(0.95f, 0.75f, 0.1f)}},
        {"buggy", "Buggy", Family::Buggy, {Color(0.55f, 0.78f, 0.15f), Color(0.15f, 0.15f, 0.15f)}},
        {"christmas truck", "Christmas Truck", Family::ChristmasTruck, {Color(0.75f, 0.08f, 0.08f),
                                                                        Color(0.95f, 0.95f, 0.95f)}},
        {"monster truck", "Monster Truck", Family::MonsterTruck, {Color(0.45f, 0.15f, 0.65f), Color(0.1f, 0.9f, 0.3f)}},
        {"wish car", "Wish Car", Family::WishCar, {Color(0.28f, 0.1f, 0.42f), Color(0.95f, 0.78f, 0.3f),
                                                   Color(0.95f, 0.78f, 0.3f)}},
    };
    return cars;
}

}  // namespace Meshgen
