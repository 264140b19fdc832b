/*
 * Holds vertex streams and a triangle list per submesh, and bumps the inherited version when a
 * setter stores new data. Vertices go in first: SetTriangles checks its indices against the
 * current vertex count and refuses the whole list if one does not fit. Accepted triangles also
 * refresh the bounds, while normals change only through SetNormals, RecalculateNormals or Clear.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

// The base copy gives the instance its own id. Copying a copy adds the suffix again, as in "Rock
// Instance Instance".
Mesh::Mesh(const Mesh& other)
    : GpuAsset(other),
      name(other.name + " Instance"),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      uv_(other.uv_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_),
      missing_(other.missing_) {}

std::shared_ptr<Mesh> Mesh::Missing(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->missing_ = true;
    return mesh;
}

// Leaves the bounds as they were; they follow at the next SetTriangles or RecalculateBounds.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    MarkChanged();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    MarkChanged();
}
void Mesh::SetTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
    MarkChanged();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    MarkChanged();
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    MarkChanged();
}

// Keeps the lists that still fit, adds empty ones or drops the last ones. A count of 0 or less
// becomes 1.
void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(count, 1)));
    MarkChanged();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& sub : subMeshes_) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<int> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[static_cast<size_t>(subMesh)] : none;
}

bool Mesh::IndicesValid(const std::vector<int>& triangles, int subMesh) const {
    std::string problem;
    // Only the first problem is reported: 7 indices fail here whatever their values, while 6
    // indices over 4 vertices fail below if one of them is 4.
    if (triangles.size() % 3 != 0) problem = "the index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
    else if (auto bad = std::find_if(triangles.begin(), triangles.end(), [&](int i) { return i < 0 || i >= vertexCount(); });
             bad != triangles.end())
        problem = "index " + std::to_string(*bad) + " is outside the " + std::to_string(vertexCount()) + " vertices";
    if (problem.empty()) return true;
    Debug::LogError("mesh '" + name + "' submesh " + std::to_string(subMesh) + ": " + problem + "; triangles not set");
    return false;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (!IndicesValid(triangles, 0)) return;
    // Replaces all submeshes with this single one, unlike the overload that takes an index.
    subMeshes_.assign(1, std::move(triangles));
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("mesh '" + name + "': no submesh " + std::to_string(subMesh) + " (it has " +
                        std::to_string(subMeshCount()) + ")");
        return;
    }
    if (!IndicesValid(triangles, subMesh)) return;
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::Clear() {
    vertices_.clear(), normals_.clear(), tangents_.clear(), uv_.clear(), colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero);
    for (auto& sub : subMeshes_)
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            const int a = sub[t], b = sub[t + 1], c = sub[t + 2];
            // Checking the upper end is enough, as SetTriangles refuses negative indices.
            if (std::max({a, b, c}) >= vertexCount()) continue;  // vertices shrank after the triangles were set
            // Clockwise front faces in a left-handed frame: (b - a) × (c - a) points out of the front.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product is as long as twice the triangle's area, so big faces weigh more:
            // legs of 2 and 1 add length 2, legs of 1 and 1 add length 1.
            normals[a] += n, normals[b] += n, normals[c] += n;
        }
    // Vertices without a usable face, or whose faces cancel out, have a zero sum and no direction,
    // so they point up.
    for (auto& n : normals) n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up;
    normals_ = std::move(normals);
    MarkChanged();
}

// Covers all vertices, including those no triangle uses, and leaves the version alone;
// SetTriangles bumps it afterwards.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const Vector3& v : vertices_) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    bounds_.SetMinMax(lo, hi);
}

}  // namespace Engine
