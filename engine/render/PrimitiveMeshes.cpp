/*
 * Builds each shape by filling plain arrays of positions, texture coordinates and triangle
 * indices, then moving them into a new Mesh that the caller owns. Triangles run clockwise seen
 * from the side their normals point to, so a changed vertex order needs a matching change of
 * indices. Grid shapes number their vertices row by row, one more per row than there are cells,
 * and the index arithmetic relies on that.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<Mesh> PrimitiveMeshes::Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>("box");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    // For each face: its outward normal n, and in-face axes u = n × w and w, which look right and
    // up from outside (left-handed), so the corners below run clockwise seen from outside.
    const Vector3 faces[6][3] = {
        {Vector3::right, Vector3::forward, Vector3::up},   {Vector3::left, Vector3::back, Vector3::up},
        {Vector3::up, Vector3::right, Vector3::forward},   {Vector3::down, Vector3::right, Vector3::back},
        {Vector3::forward, Vector3::left, Vector3::up},    {Vector3::back, Vector3::right, Vector3::up},
    };
    for (const auto& face : faces) {
        const Vector3 normal = face[0], u = face[1], w = face[2];
        // Every face gets four vertices of its own, 24 in all: sharing corners would leave one
        // normal for three faces and round off the edges.
        const int base = static_cast<int>(v.size());
        const Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Vector2& c : corners) {
            // With size (2, 4, 6), corner (-1, 1) of the right face is (1, 1, -1) × 0.5, scaled to
            // (1, 2, -3).
            v.push_back(Vector3::Scale((normal + u * c.x + w * c.y) * 0.5f, size));
            n.push_back(normal);
            uv.push_back({c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f});
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Plane(float side, int cells) {
    // At least one cell, since the count divides below.
    cells = std::max(cells, 1);
    auto mesh = std::make_shared<Mesh>("plane");
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float fx = static_cast<float>(x) / cells, fz = static_cast<float>(z) / cells;
            v.push_back({(fx - 0.5f) * side, 0.0f, (fz - 0.5f) * side});
            uv.push_back({fx, fz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // b is the vertex one row further along z. With 2 cells a row has 3 vertices, so cell
            // x = 1, z = 0 has a = 1, b = 4 and the triangles 1 4 5 and 1 5 2.
            const int a = z * (cells + 1) + x, b = a + cells + 1;
            tris.insert(tris.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    mesh->SetVertices(std::move(v));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    // Comes after SetVertices, because the number of normals is read back from the mesh.
    mesh->SetNormals(std::vector<Vector3>(static_cast<size_t>(mesh->vertexCount()), Vector3::up));
    return mesh;
}

// Rows run from the top pole (r = 0) to the bottom one. The last column repeats the first one's
// positions with u = 1 instead of 0, so the texture does not run backwards across the final
// segment. Each radius must be nonzero, as the normals divide by it.
std::shared_ptr<Mesh> PrimitiveMeshes::Ellipsoid(const Vector3& radii, int rings, int segments) {
    rings = std::max(rings, 2), segments = std::max(segments, 3);
    auto mesh = std::make_shared<Mesh>("ellipsoid");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::PI * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * Mathf::PI * static_cast<float>(s) / segments;
            const Vector3 unit{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            v.push_back(Vector3::Scale(unit, radii));
            // The surface normal, exact and the same on both sides of the texture seam.
            n.push_back(Vector3(unit.x / radii.x, unit.y / radii.y, unit.z / radii.z).normalized());
            uv.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * (segments + 1) + s, b = a + segments + 1;
            // The rings at the poles are points: one triangle of each quad there has no area.
            if (r > 0) tris.insert(tris.end(), {a, a + 1, b});
            // With 4 rings and 8 segments each of the two tests drops 8 triangles, leaving 48 of
            // 64.
            if (r < rings - 1) tris.insert(tris.end(), {a + 1, b + 1, b});
        }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

}  // namespace Engine
