/*
 * Wraps a body mesh in a coarse closed hull. ColliderHull spaces nine stations evenly along the
 * body, gathers the highest, lowest and widest vertex near each, and passes the three profiles
 * through UpperHull so that none dips inward. It then lofts chamfered rectangles through the
 * results. The body needs some length in z, since vertices are sorted by dividing by the station
 * step.
 */
#include "tools/meshgen/CarCollider.h"

#include "tools/meshgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Meshgen {

namespace {

constexpr int Stations = 9;  // 8 bands of 8 quads and two 8-triangle caps: 144 triangles

// The values raised onto the upper convex hull of the points (i, values[i]).
std::vector<float> UpperHull(const std::vector<float>& values, const std::vector<float>& at) {
    // Drops a middle point on or below the line between its neighbours; needs rising positions.
    // Values 1, 0, 1 at z 0, 1, 2 lose the middle point, which is then interpolated back as 1.
    std::vector<size_t> hull;
    auto cross = [&](size_t o, size_t a, size_t b) {
        return (at[a] - at[o]) * (values[b] - values[o]) - (values[a] - values[o]) * (at[b] - at[o]);
    };
    for (size_t i = 0; i < values.size(); ++i) {
        while (hull.size() >= 2 && cross(hull[hull.size() - 2], hull.back(), i) >= 0) hull.pop_back();
        hull.push_back(i);
    }
    std::vector<float> out(values.size());
    for (size_t k = 0; k + 1 < hull.size(); ++k)
        for (size_t i = hull[k]; i <= hull[k + 1]; ++i) {
            const float t = (at[i] - at[hull[k]]) / (at[hull[k + 1]] - at[hull[k]]);
            out[i] = Engine::Mathf::Lerp(values[hull[k]], values[hull[k + 1]], t);
        }
    return out;
}

}  // namespace

Mesh ColliderHull(const Mesh& body, int material) {
    const std::vector<Vector3> corners = body.Corners();
    const Bounds bounds = body.GetBounds();
    const float step = (bounds.max.z - bounds.min.z) / (Stations - 1);
    std::vector<float> zs(Stations), top(Stations, -1e9f), bottom(Stations, 1e9f), half(Stations, 0.0f);
    for (int i = 0; i < Stations; ++i) zs[static_cast<size_t>(i)] = bounds.min.z + step * static_cast<float>(i);
    for (const Vector3& p : corners) {
        // Picks the nearest station: with step 0.5, a vertex 0.7 from the rear goes to station 1.
        const auto i = static_cast<size_t>(std::clamp(static_cast<int>(std::lround((p.z - bounds.min.z) / step)), 0, Stations - 1));
        top[i] = std::max(top[i], p.y);
        bottom[i] = std::min(bottom[i], p.y);
        half[i] = std::max(half[i], std::fabs(p.x));
    }
    // A slab with no vertex in it takes the body's overall extent; the hulls then smooth it.
    for (size_t i = 0; i < top.size(); ++i)
        if (top[i] < bottom[i]) top[i] = bounds.max.y, bottom[i] = bounds.min.y, half[i] = bounds.max.x;
    // Negating turns the lower hull into an upper one: bottoms 0.2, 0.5, 0.2 come out as 0.2
    // throughout.
    std::vector<float> negated;
    for (float b : bottom) negated.push_back(-b);
    top = UpperHull(top, zs);
    half = UpperHull(half, zs);
    negated = UpperHull(negated, zs);

    std::vector<Station> stations;
    for (size_t i = 0; i < zs.size(); ++i) {
        const float b = -negated[i], height = top[i] - b;
        const float chamfer = 0.25f * std::min(height, half[i]);
        stations.push_back({zs[i], ChamferedRect({half[i], b, top[i], chamfer, chamfer}, {})});
    }
    Mesh hull;
    Loft(hull, material, Frame{}, stations);
    return hull;
}

}  // namespace Meshgen
