/*
 * Collects loose triangles per material and turns them into indexed primitives with smoothed
 * normals. The shape functions all end in AddTriangle, which filters out slivers, while Append and
 * Map work directly on the stored corners. Nothing is welded until Indexed() runs IndexOne on each
 * material, so shapes can be added, joined and warped freely before that.
 */
#include "tools/meshgen/Mesh.h"

#include <array>
#include <cmath>

namespace Meshgen {

namespace {

// Positions closer than a tenth of a millimetre are one vertex.
using Key = std::array<long long, 3>;
// Rounds each coordinate to the nearest multiple of cell: with a cell of 1e-4, x = 0.12341 and x =
// 0.12344 both give 1234 and so count as equal.
Key KeyOf(const Vector3& p, float cell) {
    return {std::llround(p.x / cell), std::llround(p.y / cell), std::llround(p.z / cell)};
}

// Groups corners by position, gives each corner a normal from the faces around it, then merges
// corners that agree in both position and normal.
Primitive IndexOne(int material, const std::vector<Vector3>& corners, float creaseCos) {
    const size_t n = corners.size();
    // The raw cross product is twice the triangle's area long, so large faces weigh more in the
    // sums below.
    std::vector<Vector3> faceNormal(n / 3);  // area-weighted
    for (size_t t = 0; t < n / 3; ++t)
        faceNormal[t] = Vector3::Cross(corners[3 * t + 1] - corners[3 * t], corners[3 * t + 2] - corners[3 * t]);

    std::map<Key, std::vector<size_t>> byPosition;
    for (size_t i = 0; i < n; ++i) byPosition[KeyOf(corners[i], 1e-4f)].push_back(i);

    std::vector<Vector3> normal(n);
    for (const auto& [key, group] : byPosition) {
        // Each corner adds up only the faces within the crease angle of its own. At the default 35
        // degrees (cosine 0.82), faces 20 degrees apart (0.94) blend and those at a right angle
        // (0) stay sharp.
        for (size_t i : group) {
            const Vector3 own = faceNormal[i / 3].normalized();
            Vector3 sum;
            for (size_t j : group)
                if (Vector3::Dot(own, faceNormal[j / 3].normalized()) >= creaseCos) sum += faceNormal[j / 3];
            normal[i] = sum.normalized();
        }
    }

    Primitive out;
    out.material = material;
    // The normal is part of the key, so the corner of a cube becomes three vertices, one for each
    // face direction.
    std::map<std::pair<Key, Key>, uint32_t> index;
    for (size_t i = 0; i < n; ++i) {
        const auto key = std::make_pair(KeyOf(corners[i], 1e-4f), KeyOf(normal[i], 1e-3f));
        auto [it, added] = index.emplace(key, static_cast<uint32_t>(out.positions.size()));
        if (added) {
            out.positions.push_back(corners[i]);
            out.normals.push_back(normal[i]);
        }
        out.indices.push_back(it->second);
    }
    return out;
}

}  // namespace

void Mesh::AddTriangle(int material, const Vector3& a, const Vector3& b, const Vector3& c) {
    // Returning before corners_ is touched keeps a material without triangles out of the map,
    // which Empty() and Indexed() rely on.
    if (Vector3::Cross(b - a, c - a).sqrMagnitude() < 1e-12f) return;
    auto& list = corners_[material];
    list.insert(list.end(), {a, b, c});
}

void Mesh::AddQuad(int material, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // If two neighbouring points coincide, one half is dropped and the other still fills the
    // shape.
    AddTriangle(material, a, b, c);
    AddTriangle(material, a, c, d);
}

// Yields (rows - 1) × (cols - 1) quads, so 3 × 4 points give 6, and fewer than two rows or columns
// give none.
void Mesh::AddGrid(int material, int rows, int cols, std::span<const Vector3> points) {
    auto at = [&](int r, int c) { return points[static_cast<size_t>(r * cols + c)]; };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) AddQuad(material, at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
}

void Mesh::AddCap(int material, std::span<const Vector3> ring, const Vector3& front, int rings) {
    if (ring.size() < 3) return;
    Vector3 centre, newell;
    for (size_t i = 0; i < ring.size(); ++i) {
        centre += ring[i];
        // The summed cross products point to the side from which the ring runs as a front; if that
        // is against `front`, the ring is walked backwards.
        newell += Vector3::Cross(ring[i], ring[(i + 1) % ring.size()]);
    }
    centre /= static_cast<float>(ring.size());
    const bool reversed = Vector3::Dot(newell, front) < 0.0f;
    const size_t count = ring.size();
    // Band 0 is the ring itself and later bands close in on the centre: with two rings, band 1
    // lies halfway. The modulo lets i + 1 wrap to the start.
    auto point = [&](int band, size_t i) {
        const Vector3& p = ring[reversed ? count - 1 - i % count : i % count];
        return Vector3::LerpUnclamped(p, centre, static_cast<float>(band) / static_cast<float>(rings));
    };
    for (int band = 0; band < rings; ++band)
        for (size_t i = 0; i < count; ++i) {
            // The innermost band has no inner edge, only the centre, so it is made of triangles.
            if (band + 1 == rings) {
                AddTriangle(material, point(band, i), point(band, i + 1), centre);
            } else {
                AddQuad(material, point(band, i), point(band, i + 1), point(band + 1, i + 1), point(band + 1, i));
            }
        }
}

// Material numbers are kept, so both meshes must use the same material list.
void Mesh::Append(const Mesh& other) {
    for (const auto& [material, list] : other.corners_) {
        auto& mine = corners_[material];
        mine.insert(mine.end(), list.begin(), list.end());
    }
}

// Corner order is unchanged, so an f that mirrors would turn the fronts round.
void Mesh::Map(const std::function<Vector3(const Vector3&)>& f) {
    for (auto& [material, list] : corners_)
        for (Vector3& p : list) p = f(p);
}

void Mesh::Translate(const Vector3& offset) {
    Map([&](const Vector3& p) { return p + offset; });
}

Mesh Mesh::Translated(const Vector3& offset) const {
    Mesh out = *this;
    out.Translate(offset);
    return out;
}

size_t Mesh::TriangleCount() const {
    size_t count = 0;
    for (const auto& [material, list] : corners_) count += list.size() / 3;
    return count;
}

// An empty mesh gives min above max, the starting values of Bounds.
Bounds Mesh::GetBounds() const {
    Bounds bounds;
    for (const auto& [material, list] : corners_)
        for (const Vector3& p : list) bounds.Add(p);
    return bounds;
}

std::vector<Vector3> Mesh::Corners() const {
    std::vector<Vector3> all;
    for (const auto& [material, list] : corners_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::vector<Primitive> Mesh::Indexed(float creaseDegrees) const {
    const float creaseCos = std::cos(creaseDegrees * Engine::Mathf::Deg2Rad);
    std::vector<Primitive> out;
    for (const auto& [material, list] : corners_) out.push_back(IndexOne(material, list, creaseCos));
    return out;
}

}  // namespace Meshgen
