/*
 * Splits a mesh into connected pieces and fits one upright box to each. Pieces welds vertices by
 * rounded position, joins the welded ids of each triangle in a union-find, and collects points by
 * their root. FitBox then compares an unturned box with boxes turned along the piece's main
 * horizontal direction, and BoxAt builds each candidate.
 */
#include "tools/templates/CollisionBoxes.h"

#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

#include "engine/core/Mathf.h"

namespace Templates {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Vertices closer than a millimetre are one (meshes repeat corners per face).
std::tuple<long, long, long> Key(const Vector3& v) {
    return {std::lround(v.x * 1000.0f), std::lround(v.y * 1000.0f), std::lround(v.z * 1000.0f)};
}

// Halves the path as it climbs: each step points the entry at its grandparent, so later lookups
// are shorter. A root is its own parent, which ends the loop.
int Find(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) i = parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    return i;
}

// The vertices of each connected piece of the mesh.
std::vector<std::vector<Vector3>> Pieces(const Engine::Mesh& mesh) {
    const auto& vertices = mesh.vertices();
    std::map<std::tuple<long, long, long>, int> welded;
    std::vector<int> id(vertices.size());
    // The size is taken before the insertion, so a new position gets the next free id (0, 1,
    // 2...), while a known one keeps the id it already has.
    for (size_t i = 0; i < vertices.size(); ++i) id[i] = welded.emplace(Key(vertices[i]), static_cast<int>(welded.size())).first->second;
    std::vector<int> parent(welded.size());
    std::iota(parent.begin(), parent.end(), 0);
    const std::vector<int> triangles = mesh.triangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (size_t k = 1; k < 3; ++k)
            parent[static_cast<size_t>(Find(parent, id[static_cast<size_t>(triangles[t])]))] =
                Find(parent, id[static_cast<size_t>(triangles[t + k])]);
    std::map<int, std::vector<Vector3>> pieces;
    // Walks the triangles, not the vertices, so a vertex no triangle uses adds no point or piece.
    // No piece is ever empty, which FitBox needs to divide by the point count.
    for (int index : triangles) pieces[Find(parent, id[static_cast<size_t>(index)])].push_back(vertices[static_cast<size_t>(index)]);
    std::vector<std::vector<Vector3>> out;
    for (auto& [root, points] : pieces) out.push_back(std::move(points));
    return out;
}

CollisionBox BoxAt(const std::vector<Vector3>& points, float yawDegrees) {
    const Quaternion turn = Quaternion::Euler(0, yawDegrees, 0);
    const Quaternion back = Quaternion::Inverse(turn);
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    for (const Vector3& p : points) {
        const Vector3 q = back * p;
        lo = Vector3::Min(lo, q);
        hi = Vector3::Max(hi, q);
    }
    // The extents were measured in the turned frame, so the middle is turned back into the mesh's
    // space; the size stays along the box's own axes.
    return {turn * ((lo + hi) * 0.5f), turn, hi - lo};
}

float Volume(const CollisionBox& b) { return b.size.x * b.size.y * b.size.z; }

// The piece's box turned to its main horizontal direction, or unturned when that is no smaller.
CollisionBox FitBox(const std::vector<Vector3>& points) {
    Vector3 mean;
    for (const Vector3& p : points) mean += p;
    mean /= static_cast<float>(points.size());
    float xx = 0, zz = 0, xz = 0;
    for (const Vector3& p : points) {
        const Vector3 d = p - mean;
        xx += d.x * d.x, zz += d.z * d.z, xz += d.x * d.z;
    }
    // The main axis of the points' spread in x and z. Points along x = z give xx = zz = xz, so
    // atan2(2xz, 0) is 90 degrees and half of it is 45.
    const float angle = 0.5f * std::atan2(2.0f * xz, xx - zz) * Engine::Mathf::Rad2Deg;
    CollisionBox best = BoxAt(points, 0.0f);
    // Both signs are tried, so the fit does not depend on which way a positive yaw turns. A
    // candidate must be over 2 percent smaller than the best so far to replace it.
    for (float yaw : {angle, -angle})
        if (CollisionBox turned = BoxAt(points, yaw); Volume(turned) < Volume(best) * 0.98f) best = turned;
    return best;
}

}  // namespace

std::vector<CollisionBox> CollisionBoxes(const Engine::Mesh& mesh) {
    std::vector<CollisionBox> boxes;
    for (const auto& piece : Pieces(mesh)) boxes.push_back(FitBox(piece));
    return boxes;
}

}  // namespace Templates
