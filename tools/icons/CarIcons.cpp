/*
 * Paints a side view of a car from flat polygons, rectangles and circles, in fixed pixel
 * coordinates that fit the 160 by 96 icon and do not scale with the canvas. DrawCar picks the
 * function for the family, which draws straight onto the caller's canvas and keeps nothing between
 * calls. Later shapes cover earlier ones, so each function works from back to front: large body
 * parts come first, and wheels go over the lower edge of the body.
 */
#include "tools/icons/CarIcons.h"

#include <utility>
#include <vector>

namespace Tools::Icons {
namespace {

constexpr Rgb kGlass{172, 206, 228};
constexpr Rgb kTyre{34, 34, 38};
constexpr Rgb kHub{158, 160, 166};
constexpr Rgb kLight{255, 226, 120};
// The y of the road, 12 pixels above the icon's lower edge. Wheels are placed from it, while body
// outlines carry their own y values and do not follow a change here.
constexpr float kGround = 84;

// The centre sits one radius above the road, so a wheel of any size touches it: radius 12 gives
// centre y 72 and a top at 60. The tyre has to come before the hub, which it would otherwise hide.
void Wheel(Canvas& c, float x, float radius) {
    c.FillCircle(x, kGround - radius, radius, kTyre);
    c.FillCircle(x, kGround - radius, radius * 0.42f, kHub);
}

void Wheels(Canvas& c, float rear, float front, float radius = 12) {
    Wheel(c, rear, radius);
    Wheel(c, front, radius);
}

// A headlight at the front end of the body.
void Headlight(Canvas& c, float x, float y) { c.FillRect(x - 4, y, x, y + 4, kLight); }

void Sedan(Canvas& c, Rgb body) {
    // Outlines start at the rear sill and run over the roof to the front sill; the closing edge is
    // the flat underside, here y 76. The wheels reach down to 84, so 8 pixels of them show below
    // it.
    c.FillPolygon({{12, 76}, {12, 58}, {22, 52}, {50, 50}, {64, 34}, {102, 34}, {118, 50}, {144, 54}, {148, 62}, {148, 76}}, body);
    c.FillPolygon({{68, 38}, {84, 38}, {84, 50}, {56, 50}}, kGlass);
    c.FillPolygon({{88, 38}, {100, 38}, {112, 50}, {88, 50}}, kGlass);
    Headlight(c, 148, 58);
    Wheels(c, 40, 120);
}

void Hatchback(Canvas& c, Rgb body) {
    c.FillPolygon({{22, 76}, {22, 42}, {32, 32}, {92, 32}, {112, 50}, {136, 54}, {140, 62}, {140, 76}}, body);
    c.FillPolygon({{30, 38}, {34, 36}, {62, 36}, {62, 48}, {30, 48}}, kGlass);
    c.FillPolygon({{66, 36}, {90, 36}, {104, 48}, {66, 48}}, kGlass);
    Headlight(c, 140, 58);
    Wheels(c, 46, 116);
}

void Wagon(Canvas& c, Rgb body) {
    c.FillPolygon({{10, 76}, {10, 40}, {16, 34}, {102, 34}, {120, 50}, {146, 54}, {150, 62}, {150, 76}}, body);
    // Panes at 18 to 44 and 48 to 74, then the slanted one from 78, leave pillars of body colour 4
    // pixels wide.
    for (float x : {18.0f, 48.0f}) c.FillRect(x, 38, x + 26, 50, kGlass);
    c.FillPolygon({{78, 38}, {100, 38}, {112, 50}, {78, 50}}, kGlass);
    Headlight(c, 150, 58);
    Wheels(c, 38, 122);
}

void Pickup(Canvas& c, Rgb body, Rgb accent) {
    c.FillPolygon({{8, 76}, {8, 52}, {80, 52}, {80, 30}, {106, 30}, {120, 48}, {146, 52}, {150, 60}, {150, 76}}, body);
    c.FillRect(8, 52, 76, 56, accent);  // the bed's rail
    c.FillPolygon({{86, 34}, {104, 34}, {114, 48}, {86, 48}}, kGlass);
    Headlight(c, 150, 56);
    Wheels(c, 38, 122);
}

void Van(Canvas& c, Rgb body, Rgb accent) {
    c.FillPolygon({{12, 76}, {12, 26}, {18, 20}, {114, 20}, {138, 46}, {148, 52}, {148, 76}}, body);
    c.FillRect(12, 56, 148, 60, accent);
    c.FillPolygon({{108, 26}, {114, 26}, {132, 46}, {108, 46}}, kGlass);
    c.FillRect(76, 26, 102, 42, kGlass);
    Headlight(c, 148, 54);
    Wheels(c, 38, 120);
}

void Bus(Canvas& c, Rgb body, Rgb accent) {
    c.FillPolygon({{6, 78}, {6, 20}, {10, 14}, {150, 14}, {154, 20}, {154, 78}}, body);
    c.FillRect(6, 52, 154, 56, accent);
    // Six panes, starting at 12, 32, 52, 72, 92 and 112. The last ends at 128, and the limit of
    // 130 stops a seventh at 132 from running into the windscreen at 136.
    for (float x = 12; x < 130; x += 20) c.FillRect(x, 22, x + 16, 40, kGlass);
    c.FillRect(136, 22, 150, 48, kGlass);  // the windscreen
    Headlight(c, 154, 62);
    Wheels(c, 34, 126, 11);
}

void Truck(Canvas& c, Rgb body, Rgb accent) {
    c.FillRect(6, 16, 98, 70, accent);                                            // the cargo box
    c.FillRect(6, 16, 98, 22, Rgb{250, 250, 250});                                 // its roof edge
    c.FillPolygon({{102, 74}, {102, 32}, {130, 32}, {146, 50}, {152, 54}, {152, 74}}, body);  // the cab
    // The chassis strip joins box and cab, which have a gap from x 98 to 102 between them.
    c.FillRect(6, 70, 152, 74, body);
    c.FillPolygon({{108, 36}, {128, 36}, {140, 50}, {108, 50}}, kGlass);
    Headlight(c, 152, 58);
    // Wheels draws just one pair, so the three axles are placed singly; the rear two end at 39 and
    // start at 43, which keeps them apart.
    Wheel(c, 28, 11);
    Wheel(c, 54, 11);
    Wheel(c, 128, 11);
}

void Sports(Canvas& c, Rgb body, Rgb accent) {
    c.FillPolygon({{8, 74}, {8, 58}, {30, 52}, {66, 40}, {98, 40}, {126, 54}, {152, 60}, {154, 74}}, body);
    c.FillPolygon({{4, 52}, {22, 52}, {22, 56}, {8, 58}}, accent);  // the rear wing
    c.FillPolygon({{70, 44}, {96, 44}, {114, 54}, {58, 54}}, kGlass);
    c.FillRect(8, 62, 154, 64, accent);
    Headlight(c, 154, 62);
    Wheels(c, 38, 124, 11);
}

void Muscle(Canvas& c, Rgb body, Rgb accent) {
    c.FillPolygon({{8, 74}, {8, 54}, {28, 50}, {54, 36}, {90, 36}, {106, 50}, {150, 52}, {152, 74}}, body);
    c.FillRect(112, 46, 128, 50, accent);  // the bonnet scoop
    c.FillRect(8, 58, 152, 62, accent);    // the racing stripe
    c.FillPolygon({{58, 40}, {88, 40}, {98, 50}, {44, 50}}, kGlass);
    Headlight(c, 152, 56);
    Wheels(c, 36, 124, 13);
}

void Buggy(Canvas& c, Rgb body, Rgb accent) {
    c.FillPolygon({{22, 66}, {22, 54}, {132, 54}, {148, 66}}, body);
    // The cage as five separate bars, painted over the hull. The vector's type is spelled out
    // because nested braces alone give the loop no type to deduce.
    for (auto [a, b] : std::vector<std::pair<Point, Point>>{
             {{40, 54}, {54, 26}}, {{54, 26}, {96, 26}}, {{96, 26}, {116, 54}}, {{74, 26}, {74, 54}}, {{22, 56}, {40, 40}}})
        c.FillLine(a, b, 4, accent);
    Wheels(c, 36, 126, 16);
}

void Monster(Canvas& c, Rgb body, Rgb accent) {
    c.FillRect(34, 50, 126, 56, Rgb{70, 70, 76});  // the lifted frame
    c.FillPolygon({{14, 50}, {14, 32}, {70, 32}, {70, 14}, {94, 14}, {108, 30}, {144, 34}, {148, 50}}, body);
    c.FillRect(14, 40, 148, 44, accent);
    c.FillPolygon({{76, 18}, {92, 18}, {102, 30}, {76, 30}}, kGlass);
    Headlight(c, 148, 36);
    // Radius 22 puts the tops of the wheels at y 40, so they cover parts of the frame and the
    // stripe and must come last.
    Wheels(c, 36, 124, 22);
}

// The wish car: a plain outline with a question mark on its side.
void Mystery(Canvas& c, Rgb body, Rgb accent) {
    // Reuses the sedan with its wheels and headlight, so a change to the sedan's windows also
    // needs the covering rectangle below to be moved.
    Sedan(c, body);
    c.FillRect(56, 38, 112, 50, body);  // no windows: nobody knows what is inside
    c.FillCircle(80, 48, 9, accent);
    // Painting the middle in body colour turns the disc into a ring 4.5 pixels thick. The next
    // rectangle removes its lower left quarter, and the stem must follow that cut, because it
    // starts at x 77, inside the cleared area.
    c.FillCircle(80, 48, 4.5f, body);
    c.FillRect(70, 48, 80, 58, body);  // opens the ring on the lower left
    c.FillRect(77, 53, 83, 62, accent);
    c.FillCircle(80, 68, 3.5f, accent);
}

}  // namespace

void DrawCar(Canvas& canvas, CarFamily family, Rgb body, Rgb accent) {
    // There is no default case, so a compiler can warn when a new family lacks a drawing; a value
    // outside the enum draws nothing. Sedan, hatchback and wagon take no accent, so theirs is
    // dropped here.
    switch (family) {
        case CarFamily::Sedan: return Sedan(canvas, body);
        case CarFamily::Hatchback: return Hatchback(canvas, body);
        case CarFamily::Wagon: return Wagon(canvas, body);
        case CarFamily::Pickup: return Pickup(canvas, body, accent);
        case CarFamily::Van: return Van(canvas, body, accent);
        case CarFamily::Bus: return Bus(canvas, body, accent);
        case CarFamily::Truck: return Truck(canvas, body, accent);
        case CarFamily::Sports: return Sports(canvas, body, accent);
        case CarFamily::Muscle: return Muscle(canvas, body, accent);
        case CarFamily::Buggy: return Buggy(canvas, body, accent);
        case CarFamily::Monster: return Monster(canvas, body, accent);
        case CarFamily::Mystery: return Mystery(canvas, body, accent);
    }
}

}  // namespace Tools::Icons
