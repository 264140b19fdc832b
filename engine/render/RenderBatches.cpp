/*
 * Merges the meshes of renderers under one root object into combined meshes in the root's space,
 * one submesh per material. Every Update sorts the renderers into fresh groups and matches these
 * with the last frame's by key. A group whose members are unchanged keeps its mesh and only takes
 * the root's new matrix, so driving a car around rebuilds nothing. Parts that move against their
 * root go into a separate group, which keeps their rebuilds away from the parts at rest.
 */
#include "engine/render/RenderBatches.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"

namespace Engine {
namespace {

// Frames a part keeps its pose relative to its root before it counts as at rest.
constexpr int kRestFrames = 30;

// A part counts as where its batch shows it while its pose is within a hair of that (a door
// resting on its hinge, a parked car's wheels on their springs): rotation and scale terms within
// 1e-4, position within 0.2 mm.
bool SamePose(const Matrix4x4& a, const Matrix4x4& b) {
    // Elements 12 to 15 are the matrix's last column, which holds the position.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > (i >= 12 ? 2e-4f : 1e-4f)) return false;
    return true;
}

// The part's pose in its root's space, from the local values below the root.
Matrix4x4 RelativeToRoot(const Transform* t, const Transform* root) {
    // Built from local values, not from world matrices, so moving the root adds no rounding noise
    // that would look like a moving part. A renderer on the root itself gets identity.
    Matrix4x4 relative = Matrix4x4::identity;
    for (; t && t != root; t = t->parent()) relative = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * relative;
    return relative;
}

// The materials the renderer's submeshes draw with (the last one repeats); false when a submesh
// with triangles has none (it draws the placeholder, on its own).
bool MaterialsOf(const MeshRenderer& renderer, const Mesh& mesh, std::vector<const Material*>& out) {
    // With 2 materials, submesh 3 draws with material 1. An empty submesh may store null, which
    // keeps out's indices equal to submesh numbers; Rebuild skips empty submeshes before it uses
    // the material.
    const auto& materials = renderer.sharedMaterials();
    out.clear();
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const Material* material =
            materials.empty() ? nullptr : materials[std::min<size_t>(static_cast<size_t>(sub), materials.size() - 1)].get();
        if (!material && !mesh.GetTriangles(sub).empty()) return false;
        out.push_back(material);
    }
    return true;
}

}  // namespace

bool RenderBatches::Member::operator==(const Member& other) const {
    return renderer == other.renderer && mesh == other.mesh && meshVersion == other.meshVersion && materials == other.materials &&
           castsShadows == other.castsShadows && layer == other.layer && SamePose(relative, other.relative);
}

// Must run once per frame for each renderer, as it counts frames. A part that moves in frame 100
// and then holds still counts as moving up to frame 129 and as at rest from frame 130.
bool RenderBatches::Moving(const MeshRenderer& renderer, const Matrix4x4& relative) {
    Motion& motion = motion_[&renderer];
    if (motion.seen == 0) {
        motion.relative = relative;
        motion.stillFrames = kRestFrames;  // new parts start at rest: a spawned car batches at once
    } else if (!SamePose(motion.relative, relative)) {
        motion.relative = relative;
        motion.stillFrames = 0;
    } else if (motion.stillFrames < kRestFrames) {
        // The stored pose stays as it was, so slow drift adds up: at 0.05 mm a frame, the fifth
        // frame passes the 0.2 mm limit and counts as movement.
        ++motion.stillFrames;
    }
    motion.seen = frame_;
    return motion.stillFrames < kRestFrames;
}

void RenderBatches::Update(const std::vector<MeshRenderer*>& renderers) {
    ++frame_;
    std::vector<Group> next;
    for (const MeshRenderer* renderer : renderers) {
        const Mesh* mesh = renderer->DrawnMesh();
        if (!mesh || mesh->isMissing() || mesh->vertexCount() == 0) continue;
        Member member{renderer, mesh, mesh->version(), {}, renderer->shadowCastingMode != ShadowCastingMode::Off,
                      renderer->gameObject()->layer(), {}};
        if (!MaterialsOf(*renderer, *mesh, member.materials)) continue;
        const Transform* root = renderer->transform()->root();
        member.relative = RelativeToRoot(renderer->transform(), root);
        // Shadow receiving is one flag for a whole batch, so parts that differ in it cannot share
        // one.
        const Key key{root, renderer->receiveShadows, Moving(*renderer, member.relative)};
        auto group = std::find_if(next.begin(), next.end(), [&](const Group& g) { return g.key == key; });
        if (group == next.end()) group = next.insert(next.end(), Group{key, {}, {}});
        group->members.push_back(std::move(member));
    }
    // Drops renderers not seen this frame, so no entry outlives its renderer for long; one that
    // comes back starts at rest again.
    std::erase_if(motion_, [this](const auto& entry) { return entry.second.seen != frame_; });
    // A lone part gains nothing from merging. It gets no entry in batchLayers_, so LayersOfBatchOf
    // returns 0 for it.
    std::erase_if(next, [](const Group& g) { return g.members.size() < 2; });

    batchLayers_.clear();
    batches_.clear();
    for (Group& group : next) {
        auto previous = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.key == group.key; });
        // Compared before the moves below empty the previous group. Order counts too: the same
        // members listed in another order cause a rebuild.
        const bool unchanged = previous != groups_.end() && previous->members == group.members;
        if (previous != groups_.end()) group.batch = std::move(previous->batch);  // its mesh is reused
        // Keeping the new poses instead would let a part creep away from the built mesh in steps
        // too small to notice.
        if (unchanged) group.members = std::move(previous->members);  // the poses it was built with
        else Rebuild(group);
        // Needed every frame, also without a rebuild, since the vertices are in the root's space.
        // The bounds follow from this matrix.
        group.batch.model = group.key.root->localToWorldMatrix();
        group.batch.bounds = group.batch.mesh->bounds().Transformed(group.batch.model);
        for (const Member& member : group.members) batchLayers_[member.renderer] = group.batch.layers;
        batches_.push_back(group.batch);
    }
    // Only now, as the loop still takes meshes and members from the old groups.
    groups_ = std::move(next);
}

uint32_t RenderBatches::LayersOfBatchOf(const MeshRenderer& renderer) const {
    const auto it = batchLayers_.find(&renderer);
    return it == batchLayers_.end() ? 0u : it->second;
}

void RenderBatches::Rebuild(Group& group) {
    Batch& batch = group.batch;
    if (!batch.mesh) batch.mesh = std::make_shared<Mesh>("Batch");
    if (group.key.moving) batch.mesh->MarkDynamic();
    batch.receiveShadows = group.key.receiveShadows;
    batch.layers = 0;
    batch.renderers.clear();
    for (const Member& member : group.members) {
        // Layers 0 and 3 give the mask 9. Masking with 31 keeps the shift within the 32 bits.
        batch.layers |= 1u << (static_cast<unsigned>(member.layer) & 31u);
        batch.renderers.push_back(member.renderer);
    }
    batch.materials.clear();

    bool anyColors = false;
    size_t vertexCount = 0;
    for (const Member& member : group.members) {
        anyColors |= !member.mesh->colors().empty();
        vertexCount += static_cast<size_t>(member.mesh->vertexCount());
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    vertices.reserve(vertexCount), normals.reserve(vertexCount), uv.reserve(vertexCount);
    if (anyColors) colors.reserve(vertexCount);
    std::vector<std::vector<int>> triangles;
    std::vector<int> casters;
    for (const Member& member : group.members) {
        const Mesh& mesh = *member.mesh;
        const int base = static_cast<int>(vertices.size());
        // The inverse transpose keeps normals perpendicular to the surface when a part is scaled
        // unevenly.
        const Matrix4x4 normalMatrix = member.relative.inverse().transpose();
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            const size_t k = static_cast<size_t>(i);
            vertices.push_back(member.relative.MultiplyPoint3x4(mesh.vertices()[k]));
            // Missing normals, texture coordinates and colours are filled in, so each array that
            // is used has one entry per vertex.
            normals.push_back(normalMatrix.MultiplyVector(k < mesh.normals().size() ? mesh.normals()[k] : Vector3::up).normalized());
            uv.push_back(k < mesh.uv().size() ? mesh.uv()[k] : Vector2::zero);
            if (anyColors) colors.push_back(k < mesh.colors().size() ? mesh.colors()[k] : Color::white);
        }
        for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
            const std::vector<int>& source = mesh.GetTriangles(sub);
            if (source.empty()) continue;
            const Material* material = member.materials[static_cast<size_t>(sub)];
            // Equal materials from different parts share a submesh. batch.materials and triangles
            // grow together, so one index serves both.
            auto slot = std::find(batch.materials.begin(), batch.materials.end(), material);
            if (slot == batch.materials.end()) {
                batch.materials.push_back(material);
                triangles.emplace_back();
                // push_back may have moved the array, so the old iterator cannot be used.
                slot = batch.materials.end() - 1;
            }
            std::vector<int>& out = triangles[static_cast<size_t>(slot - batch.materials.begin())];
            // Indices shift by the vertices already added: after a part with 24 vertices, index 5
            // becomes 29.
            for (int index : source) out.push_back(base + index);
            if (member.castsShadows && !material->isBlended())
                for (int index : source) casters.push_back(base + index);
        }
    }
    Mesh& mesh = *batch.mesh;
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uv));
    mesh.SetColors(std::move(colors));
    // Shadow casters of all materials share one extra submesh after the material ones, reusing the
    // same vertices. With 2 materials it is submesh 2 of 3; without casters it is -1 and none is
    // added.
    batch.casterSubMesh = casters.empty() ? -1 : static_cast<int>(triangles.size());
    mesh.SetSubMeshCount(static_cast<int>(triangles.size()) + (casters.empty() ? 0 : 1));
    for (size_t i = 0; i < triangles.size(); ++i) mesh.SetTriangles(std::move(triangles[i]), static_cast<int>(i));
    if (!casters.empty()) mesh.SetTriangles(std::move(casters), batch.casterSubMesh);
}

}  // namespace Engine
