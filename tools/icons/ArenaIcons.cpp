/*
 * Draws each arena plan as flat shapes laid over one another on a Canvas. DrawArena picks one
 * function per layout, which paints the ground first and then the ramps and obstacles, since later
 * shapes cover earlier ones. Coordinates are icon pixels from 0 to 128 with y growing downwards,
 * so the canvas should be kArenaIconSize on each side.
 */
#include "tools/icons/ArenaIcons.h"

#include <tuple>
#include <utility>

namespace Tools::Icons {
namespace {

constexpr float kSize = kArenaIconSize;
// Wall thickness in pixels: the floor runs from 7 to 121.
constexpr float kWall = 7;
constexpr Rgb kWallColor{88, 88, 96};
constexpr Rgb kRampColor{196, 122, 44};
constexpr Rgb kRampStripe{120, 70, 26};
constexpr Rgb kTyre{30, 30, 34};

// A square floor inside four walls.
void WalledSquare(Canvas& c, Rgb floor) {
    // Fills the whole icon; the smaller floor on top leaves the wall as a frame.
    c.FillRect(0, 0, kSize, kSize, kWallColor);
    c.FillRect(kWall, kWall, kSize - kWall, kSize - kWall, floor);
}

// A ramp from (x0, y0) to (x1, y1); the stripes run across the slope, the darker end is the top.
void Ramp(Canvas& c, float x0, float y0, float x1, float y1, bool alongX) {
    c.FillRect(x0, y0, x1, y1, kRampColor);
    const int stripes = 4;
    for (int i = 1; i <= stripes; ++i) {
        // Four stripes cut the ramp into five equal parts: from 20 to 40 they are centred on 24,
        // 28, 32 and 36.
        const float t = static_cast<float>(i) / (stripes + 1);
        if (alongX) {
            const float x = x0 + (x1 - x0) * t;
            c.FillRect(x - 1, y0, x + 1, y1, kRampStripe);
        } else {
            const float y = y0 + (y1 - y0) * t;
            c.FillRect(x0, y - 1, x1, y + 1, kRampStripe);
        }
    }
    // The top is at the x1 or y1 end, here 37 to 40. Swapping the ends does not turn the ramp
    // round: with x1 below x0 this band would fall outside it.
    if (alongX) c.FillRect(x1 - 3, y0, x1, y1, kRampStripe);
    else c.FillRect(x0, y1 - 3, x1, y1, kRampStripe);
}

// x and y are the centre.
void TyreStack(Canvas& c, float x, float y) {
    c.FillCircle(x, y, 5, kTyre);
    c.FillCircle(x, y, 2, Rgb{90, 90, 96});
}

void Bowl(Canvas& c) {
    c.FillRect(0, 0, kSize, kSize, Rgb{120, 150, 92});  // grass outside the wall
    c.FillCircle(64, 64, 62, kWallColor);
    // A radius 7 smaller than the wall's, which matches kWall in the square arenas.
    c.FillCircle(64, 64, 55, Rgb{214, 182, 126});
    Ramp(c, 20, 54, 40, 74, true);
    Ramp(c, 88, 54, 108, 74, false);
    TyreStack(c, 64, 64);
}

void Junkyard(Canvas& c) {
    WalledSquare(c, Rgb{150, 132, 104});
    const Rgb wrecks[] = {{150, 60, 50}, {70, 100, 140}, {110, 120, 70}, {160, 150, 60}};
    const float spots[][2] = {{18, 18}, {90, 20}, {22, 92}, {92, 96}};
    // Wrecks and spots are paired by index, so both arrays must keep the same length as the loop.
    for (int i = 0; i < 4; ++i) c.FillRect(spots[i][0], spots[i][1], spots[i][0] + 18, spots[i][1] + 10, wrecks[i]);
    Ramp(c, 50, 50, 78, 78, true);
    for (float x : {30.0f, 100.0f}) TyreStack(c, x, 64);
}

void ParkingLot(Canvas& c) {
    WalledSquare(c, Rgb{92, 94, 100});
    // Draws lines at 16, 32, 48, 64, 80 and 96 in both rows.
    for (float x = 16; x < 112; x += 16) {
        c.FillRect(x, 10, x + 2, 30, Rgb{236, 236, 236});
        c.FillRect(x, 98, x + 2, 118, Rgb{236, 236, 236});
    }
    Ramp(c, 10, 50, 34, 78, true);
    Ramp(c, 94, 50, 118, 78, true);
    c.FillRect(56, 56, 72, 72, Rgb{230, 200, 40});  // the pay booth
}

void Harbour(Canvas& c) {
    WalledSquare(c, Rgb{170, 164, 150});
    c.FillRect(kWall, 96, kSize - kWall, kSize - kWall, Rgb{52, 110, 170});  // the dock's water
    const Rgb containers[] = {{180, 60, 40}, {40, 120, 90}, {60, 80, 160}};
    // Boxes 24 wide with gaps of 10: 16 to 40, 50 to 74 and 84 to 108.
    for (int i = 0; i < 3; ++i) c.FillRect(16 + i * 34.0f, 16, 40 + i * 34.0f, 30, containers[i]);
    Ramp(c, 40, 50, 88, 70, true);
    for (float x : {20.0f, 108.0f}) TyreStack(c, x, 84);
}

void Quarry(Canvas& c) {
    WalledSquare(c, Rgb{196, 150, 100});
    // The first entry names std::tuple to fix the element type for the brace lists after it.
    for (auto [x, y, r] : {std::tuple{28.0f, 28.0f, 9.0f}, {100.0f, 30.0f, 7.0f}, {30.0f, 100.0f, 8.0f}, {98.0f, 98.0f, 10.0f}})
        c.FillCircle(x, y, r, Rgb{130, 110, 92});
    // One ramp per side, between the corner rocks. The dark end is at the larger coordinate, so
    // the upper and left ramps rise towards the centre and the other two towards the wall.
    Ramp(c, 54, 14, 74, 48, false);
    Ramp(c, 54, 80, 74, 114, false);
    Ramp(c, 14, 54, 48, 74, true);
    Ramp(c, 80, 54, 114, 74, true);
}

void SnowField(Canvas& c) {
    WalledSquare(c, Rgb{236, 242, 248});
    for (auto [x, y, r] : {std::tuple{36.0f, 40.0f, 12.0f}, {90.0f, 86.0f, 14.0f}})
        c.FillCircle(x, y, r, Rgb{178, 214, 236});  // ice
    for (auto [x, y] : {std::pair{96.0f, 30.0f}, {30.0f, 96.0f}}) {
        // The tip has the smaller y and so points up: (96, 20) above (88, 36) and (104, 36).
        c.FillPolygon({{x, y - 10}, {x + 8, y + 6}, {x - 8, y + 6}}, Rgb{40, 110, 60});  // fir trees
    }
    Ramp(c, 52, 54, 76, 74, false);
}

}  // namespace

// A new layout needs its own case here; a value without one draws nothing.
void DrawArena(Canvas& canvas, ArenaLayout layout) {
    switch (layout) {
        case ArenaLayout::Bowl: return Bowl(canvas);
        case ArenaLayout::Junkyard: return Junkyard(canvas);
        case ArenaLayout::ParkingLot: return ParkingLot(canvas);
        case ArenaLayout::Harbour: return Harbour(canvas);
        case ArenaLayout::Quarry: return Quarry(canvas);
        case ArenaLayout::SnowField: return SnowField(canvas);
    }
}

}  // namespace Tools::Icons
