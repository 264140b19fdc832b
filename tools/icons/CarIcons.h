#pragma once
// Side-view car silhouettes (front to the right) for the catalog's list cells: one recognisable
// outline per car family in the car's colours, with windows and wheels.
#include "tools/icons/Canvas.h"

namespace Tools::Icons {

enum class CarFamily { Sedan, Hatchback, Wagon, Pickup, Van, Bus, Truck, Sports, Muscle, Buggy, Monster, Mystery };

inline constexpr int kCarIconWidth = 160;
inline constexpr int kCarIconHeight = 96;

// body: the main colour; accent: stripes, cargo box or cage.
void DrawCar(Canvas& canvas, CarFamily family, Rgb body, Rgb accent);

}  // namespace Tools::Icons
