// ironhowl-icons OUT_DIR: draws the catalog's pictures, OUT_DIR/Cars/<car>.png (side views) and
// OUT_DIR/Arenas/<arena>.png (plans from above). File names are the snake-case display names the
// catalog asset refers to. The output is committed content; run again after changing a picture.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/icons/ArenaIcons.h"
#include "tools/icons/CarIcons.h"

using namespace Tools::Icons;

namespace {

// Rgb has no alpha, so this colour becomes a solid part of each car picture.
constexpr Rgb kCarBackground{232, 236, 240};

// The file field is the bare name; main adds the folder and the extension. A pointer to a literal
// lets the table be a compile-time constant.
struct CarIcon {
    const char* file;
    CarFamily family;
    Rgb body;
    Rgb accent;
};

// Rows may share a family and differ just in colours, as sports_car and rally_car do. File names
// must differ, since two equal ones would lead to the same path.
constexpr CarIcon kCars[] = {
    {"sedan", CarFamily::Sedan, {70, 110, 170}, {40, 40, 46}},
    {"hatchback", CarFamily::Hatchback, {236, 190, 40}, {40, 40, 46}},
    {"station_wagon", CarFamily::Wagon, {80, 140, 90}, {40, 40, 46}},
    {"pickup", CarFamily::Pickup, {196, 110, 50}, {90, 60, 40}},
    {"van", CarFamily::Van, {222, 222, 214}, {40, 90, 170}},
    {"bus", CarFamily::Bus, {242, 186, 30}, {40, 40, 40}},
    {"truck", CarFamily::Truck, {190, 40, 40}, {150, 156, 164}},
    {"sports_car", CarFamily::Sports, {220, 40, 40}, {30, 30, 34}},
    {"muscle_car", CarFamily::Muscle, {44, 44, 50}, {240, 140, 30}},
    {"rally_car", CarFamily::Sports, {30, 80, 190}, {245, 245, 245}},
    {"buggy", CarFamily::Buggy, {120, 190, 40}, {60, 60, 66}},
    {"christmas_truck", CarFamily::Truck, {200, 30, 40}, {30, 130, 60}},
    {"monster_truck", CarFamily::Monster, {120, 50, 160}, {250, 210, 40}},
    {"wish_car", CarFamily::Mystery, {150, 150, 156}, {255, 255, 255}},
};

struct ArenaIcon {
    const char* file;
    ArenaLayout layout;
};

constexpr ArenaIcon kArenas[] = {
    {"dust_bowl", ArenaLayout::Bowl},         {"junkyard", ArenaLayout::Junkyard}, {"parking_lot", ArenaLayout::ParkingLot},
    {"harbour", ArenaLayout::Harbour},        {"quarry", ArenaLayout::Quarry},     {"snow_field", ArenaLayout::SnowField},
};

// Reports a failure on stderr here, so main only has to turn false into its exit code.
bool Write(const Canvas& canvas, const std::filesystem::path& path) {
    std::string error;
    if (canvas.WritePng(path, &error)) return true;
    std::fprintf(stderr, "ironhowl-icons: %s\n", error.c_str());
    return false;
}

}  // namespace

// Exits with 0 when all pictures are written, 1 at the first one that fails and 2 on a wrong
// argument count. Pictures written before a failure stay in place, and the remaining ones are not
// attempted.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ironhowl-icons OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const CarIcon& car : kCars) {
        // A new canvas for each car, so nothing of the previous picture shows through.
        Canvas canvas(kCarIconWidth, kCarIconHeight, kCarBackground);
        DrawCar(canvas, car.family, car.body, car.accent);
        if (!Write(canvas, out / "Cars" / (std::string(car.file) + ".png"))) return 1;
    }
    for (const ArenaIcon& arena : kArenas) {
        // Arena plans are square, unlike the cars, and start from black.
        Canvas canvas(kArenaIconSize, kArenaIconSize, Rgb{0, 0, 0});
        DrawArena(canvas, arena.layout);
        if (!Write(canvas, out / "Arenas" / (std::string(arena.file) + ".png"))) return 1;
    }
    return 0;
}
