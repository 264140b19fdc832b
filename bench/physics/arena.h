#pragma once
// The benchmark's derby: a walled arena with a rolling triangle-mesh floor and six cars that hunt
// its centre, so they keep driving, turning and ramming each other.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace Bench {

inline constexpr int kCars = 6;
inline constexpr float kArenaHalf = 40.0f;
inline constexpr float kWallHeight = 2.0f;

struct FloorMesh {
    std::vector<Engine::Vector3> vertices;
    std::vector<uint32_t> indices;
};
// A 40 × 40 grid of quads (3,200 triangles) with low bumps, its top near y = 0.
FloorMesh MakeFloor();
float FloorHeight(float x, float z);

// A box-ish car hull: a body 1.8 × 0.5 × 4.2 m with a bevelled nose and tail, around y = 0.2.
std::vector<Engine::Vector3> CarHull();
inline constexpr float kWheelX = 0.8f, kWheelZ = 1.3f, kWheelRadius = 0.35f, kSuspension = 0.2f;
inline constexpr float kCarMass = 1200.0f;
// Where car i starts and which way it faces (yaw, degrees).
Engine::Vector3 StartPosition(int car);
float StartYaw(int car);

// The same simple driver for both worlds: full throttle at the car it hunts, backing off now and
// then and when stuck.
struct DriverInput {
    float throttle;  // -1 … 1
    float steer;     // degrees, positive right
};
DriverInput Drive(int car, int step, const Engine::Vector3& position, const Engine::Vector3& forward, float speed,
                  const Engine::Vector3& prey);
// The car that car `car` hunts.
inline int Prey(int car) { return (car + 1) % kCars; }

}  // namespace Bench
