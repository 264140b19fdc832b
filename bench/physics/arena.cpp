/*
 * Builds the derby's ground, car hull and starting grid, and steers the cars, from plain formulas
 * without random numbers, so two worlds that pass in the same state get the same input. The floor
 * mesh samples FloorHeight at its grid corners. Drive keeps no state: it decides from the step,
 * the car's number and the motion passed in.
 */
#include "arena.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Bench {

using Engine::Vector3;

float FloorHeight(float x, float z) { return 0.08f * std::sin(x * 0.35f) * std::cos(z * 0.3f); }

FloorMesh MakeFloor() {
    constexpr int n = 40;
    FloorMesh mesh;
    const float cell = 2.0f * kArenaHalf / n;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float x = -kArenaHalf + i * cell, z = -kArenaHalf + j * cell;
            mesh.vertices.push_back({x, FloorHeight(x, z), z});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // a and b are neighbours along x, c and d the same pair one z row on; both triangles
            // wind so that their right-hand normal points up.
            uint32_t a = j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

std::vector<Vector3> CarHull() {
    std::vector<Vector3> points;
    for (float x : {-0.9f, 0.9f})
        for (float y : {-0.05f, 0.45f}) {
            points.push_back({x, y, -1.9f});
            points.push_back({x, y, 1.9f});
            points.push_back({x * 0.9f, y * 0.8f + 0.05f, -2.1f});
            points.push_back({x * 0.9f, y * 0.8f + 0.05f, 2.1f});
        }
    return points;
}

Vector3 StartPosition(int car) {
    float angle = car * 2.0f * Engine::Mathf::PI / kCars;
    return {25.0f * std::sin(angle), 0.6f, 25.0f * std::cos(angle)};
}

float StartYaw(int car) { return car * 360.0f / kCars + 180.0f; }

// For car 0 the first back-off test holds through steps 0 to 149, then again from step 1050.
DriverInput Drive(int car, int step, const Vector3& position, const Vector3& forward, float speed, const Vector3& prey) {
    // Back off now and then, and out of a wall or a pile-up.
    if ((step / 150 + car) % 7 == 0 || (speed < 1.0f && (step / 60 + car) % 2 == 0)) return {-0.6f, 20.0f};
    Vector3 to = prey - position;
    to.y = 0;
    float angle = Vector3::SignedAngle(Vector3{forward.x, 0, forward.z}, to, Vector3::up);
    return {speed < 18.0f ? 1.0f : 0.2f, std::clamp(angle, -30.0f, 30.0f)};
}

}  // namespace Bench
