#pragma once
// Triangles by material, as the shape functions add them. A triangle's front is the side that
// Vector3::Cross(b - a, c - a) points to. Indexed() welds corners that share a position into
// indexed vertices and smooths their normals, except across creases, so panels stay in one piece
// (a dent moves a shared vertex once) while edges between faces stay sharp.
#include "engine/core/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace Meshgen {

using Engine::Vector2;
using Engine::Vector3;

struct Primitive {
    int material = 0;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;  // three per triangle
};

struct Bounds {
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};
    void Add(const Vector3& p) { min = Vector3::Min(min, p), max = Vector3::Max(max, p); }
};

class Mesh {
public:
    // Degenerate (zero-area) triangles are dropped.
    void AddTriangle(int material, const Vector3& a, const Vector3& b, const Vector3& c);
    // a, b, c, d in order around the front.
    void AddQuad(int material, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // rows × cols points, row-major: the front is Cross(along a row, down a column).
    void AddGrid(int material, int rows, int cols, std::span<const Vector3> points);
    // Fills a convex, planar ring facing `front` with `rings` concentric bands, so a large face
    // still has inner vertices to dent.
    void AddCap(int material, std::span<const Vector3> ring, const Vector3& front, int rings = 1);

    void Append(const Mesh& other);
    // Moves every corner through f: a rigid placement, or a smooth warp (a corner shared by
    // several triangles moves the same way for each, so the surface stays closed).
    void Map(const std::function<Vector3(const Vector3&)>& f);
    void Translate(const Vector3& offset);
    Mesh Translated(const Vector3& offset) const;

    bool Empty() const { return corners_.empty(); }
    size_t TriangleCount() const;
    Bounds GetBounds() const;
    // Every triangle corner, three per triangle, for any material.
    std::vector<Vector3> Corners() const;

    // One primitive per material, in material order.
    std::vector<Primitive> Indexed(float creaseDegrees = 35.0f) const;

private:
    std::map<int, std::vector<Vector3>> corners_;  // material → three corners per triangle
};

}  // namespace Meshgen
