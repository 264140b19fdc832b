#pragma once
// Triangle mesh with Unity's Mesh API: per-vertex arrays, one triangle list per submesh (one
// material each), writable at run time. Triangles are clockwise seen from the front, as in Unity.
// Setting triangles recomputes the bounds; after moving vertices call RecalculateBounds (and
// RecalculateNormals when the shading should follow). The GPU copy is refreshed only when
// something changed; MarkDynamic hints that it changes often (dented cars, tyre marks).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/core/Bounds.h"
#include "engine/render/GpuAsset.h"

namespace Engine {

class Mesh final : public GpuAsset {
public:
    explicit Mesh(std::string name = "Mesh") : name(std::move(name)) {}
    // A separate copy named "<name> Instance" (what MeshFilter::mesh() makes).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    // A placeholder for an asset that could not be found: drawn as a magenta checker box.
    static std::shared_ptr<Mesh> Missing(std::string name);

    std::string name;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    void SetVertices(std::vector<Vector3> vertices);
    // Per-vertex arrays shorter than the vertices are padded when drawn (normal up, uv 0, white).
    void SetNormals(std::vector<Vector3> normals);
    void SetTangents(std::vector<Vector4> tangents);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Fewer submeshes drop the last ones; more add empty ones.
    void SetSubMeshCount(int count);
    // All submeshes' triangles, one after the other.
    std::vector<int> triangles() const;
    const std::vector<int>& GetTriangles(int subMesh) const;
    // One submesh with these triangles. Indices outside the vertices are rejected with an error.
    void SetTriangles(std::vector<int> triangles);
    void SetTriangles(std::vector<int> triangles, int subMesh);

    // Empties every array (keeps the name and the dynamic hint).
    void Clear();
    // Smooth normals from the triangles (area-weighted), one per vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }
    bool isMissing() const { return missing_; }

private:
    bool IndicesValid(const std::vector<int>& triangles, int subMesh) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{1};
    Bounds bounds_;
    bool dynamic_ = false;
    bool missing_ = false;
};

}  // namespace Engine
