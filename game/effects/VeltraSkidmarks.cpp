/*
 * Stores tyre marks in a ring and turns them into a mesh of separate quads. AddSkidMark writes one
 * section, works out its edges from the previous mark of the trail and sets a flag; mesh() sees
 * the flag and rebuilds everything once, however many marks came in between. Marks are known by a
 * running number, and the number modulo the ring size gives the slot. Awake must run before any
 * mark is added, because it sizes the ring.
 */
#include "game/effects/VeltraSkidmarks.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraSkidmarks::Awake() {
    // At least one slot, since marks are placed modulo this value.
    maxMarks = std::max(maxMarks, 1);
    skidmarks.assign(static_cast<size_t>(maxMarks), markSection{});
    auto* filter = gameObject()->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    if (!filter->sharedMesh()) filter->SetMesh(std::make_shared<Engine::Mesh>("Skidmarks"));
    mesh_ = filter->mesh();
    mesh_->MarkDynamic();
}

// Mark vertices are world positions, so the object must not move or turn them.
void VeltraSkidmarks::Start() {
    transform()->SetPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);
    // Built when drawn, so a run that draws nothing never builds it.
    if (auto* renderer = gameObject()->GetComponent<Engine::MeshRenderer>())
        renderer->willReadMesh = [self = Engine::Ref<VeltraSkidmarks>(this)] {
            // Called for its side effect of rebuilding a stale mesh. The Ref is checked because
            // the renderer may outlive this component.
            if (const VeltraSkidmarks* marks = self.Get()) marks->mesh();
        };
}

int VeltraSkidmarks::AddSkidMark(const Engine::Vector3& pos, const Engine::Vector3& normal, float intensity,
                                 int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    // The -1 goes back in as the caller's next lastIndex, which starts a new trail.
    if (intensity < 0.0f) return -1;

    // With 1024 slots, mark 1030 overwrites slot 6. The first mark of a trail leaves the slot's
    // old edges and tangent in place; they are not drawn, as the trail's second mark replaces
    // them.
    markSection& m = skidmarks[static_cast<size_t>(numMarks % maxMarks)];
    m.pos = pos + normal * groundOffset;
    m.normal = normal;
    m.intensity = intensity;
    m.lastIndex = lastIndex;

    if (lastIndex != -1) {
        markSection& p = skidmarks[static_cast<size_t>(lastIndex % maxMarks)];
        // The direction across the trail, at right angles to both travel and ground normal. Each
        // edge lies half a width from the centre, 0.1375 at the default width.
        const Engine::Vector3 x = Engine::Vector3::Cross(m.pos - p.pos, normal).normalized();
        const Engine::Vector3 half = x * (markWidth * 0.5f);
        m.posl = m.pos + half;
        m.posr = m.pos - half;
        m.tangent = {x.x, x.y, x.z, 1.0f};
        // The trail's first mark takes this mark's edges, so the first segment has no taper.
        if (p.lastIndex == -1) {
            p.tangent = m.tangent;
            p.posl = m.posl;
            p.posr = m.posr;
        }
    }

    ++numMarks;
    updated = true;
    return numMarks - 1;
}

const std::shared_ptr<Engine::Mesh>& VeltraSkidmarks::mesh() const {
    if (updated && mesh_) {
        updated = false;
        UpdateSkidmarksMesh();
    }
    return mesh_;
}

void VeltraSkidmarks::UpdateSkidmarksMesh() const {
    const int stored = std::min(numMarks, maxMarks);
    // A previous mark numbered at or below this has been (or is next to be) overwritten.
    const int oldestKept = numMarks - maxMarks;
    // The test for -1 is needed on its own: until the ring fills, oldestKept is negative and -1
    // could pass the second test.
    const auto drawn = [&](const markSection& c) { return c.lastIndex != -1 && c.lastIndex > oldestKept; };
    size_t segments = 0;
    // Counted first so that the arrays get their exact size and need no trimming.
    for (int i = 0; i < stored; ++i) segments += drawn(skidmarks[static_cast<size_t>(i)]);

    std::vector<Engine::Vector3> vertices(segments * 4), normals(segments * 4);
    std::vector<Engine::Vector4> tangents(segments * 4);
    std::vector<Engine::Color> colors(segments * 4);
    std::vector<Engine::Vector2> uvs(segments * 4);
    std::vector<int> triangles(segments * 6);
    size_t s = 0;
    for (int i = 0; i < stored; ++i) {
        const markSection& c = skidmarks[static_cast<size_t>(i)];
        if (!drawn(c)) continue;
        const markSection& p = skidmarks[static_cast<size_t>(c.lastIndex % maxMarks)];
        const size_t v = s * 4;
        vertices[v] = p.posl, vertices[v + 1] = p.posr, vertices[v + 2] = c.posl, vertices[v + 3] = c.posr;
        normals[v] = normals[v + 1] = p.normal, normals[v + 2] = normals[v + 3] = c.normal;
        tangents[v] = tangents[v + 1] = p.tangent, tangents[v + 2] = tangents[v + 3] = c.tangent;
        // The colour stays black; the intensity travels in alpha and blends from one mark to the
        // next.
        colors[v] = colors[v + 1] = Engine::Color(0, 0, 0, p.intensity);
        colors[v + 2] = colors[v + 3] = Engine::Color(0, 0, 0, c.intensity);
        uvs[v] = {0, 0}, uvs[v + 1] = {1, 0}, uvs[v + 2] = {0, 1}, uvs[v + 3] = {1, 1};
        const int first = static_cast<int>(v);
        int* t = &triangles[s * 6];
        // Two triangles with the same winding, sharing the edge between vertices first + 1 and
        // first + 2.
        t[0] = first, t[1] = first + 2, t[2] = first + 1, t[3] = first + 2, t[4] = first + 3, t[5] = first + 1;
        // Advances only for drawn sections, so the quads stay packed while i also passes over
        // skipped ones.
        ++s;
    }

    // Cleared first because the new mesh may have fewer vertices than the old indices refer to;
    // vertices are then set before triangles for the same reason.
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetTangents(std::move(tangents));
    mesh_->SetTriangles(std::move(triangles));
    mesh_->SetColors(std::move(colors));
    mesh_->SetUVs(std::move(uvs));
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
