#pragma once
// The on-screen steering wheel's picture for phone controls: a rim with a red top mark, three
// spokes and a hub on a transparent square, drawn here so the cars bundle carries it. The car
// templates name it as kSteeringWheelPicture.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Templates {

inline constexpr const char* kSteeringWheelPicture = "assets/textures/steering_wheel.png";

// The PNG bytes, the same on every run.
std::vector<uint8_t> SteeringWheelPng();
// Writes bundles/cars/textures/steering_wheel.png unless it already holds exactly these bytes (so
// the bundle does not re-bake); throws std::runtime_error when it cannot write.
void WriteSteeringWheelPicture(const std::filesystem::path& bundles);

}  // namespace Templates
