#pragma once
// Fewer draw calls: the renderers under one root object (a car, an arena) that share whether
// they receive shadows are drawn as one mesh in the root's space, with one submesh per
// material and one more holding every opaque triangle that casts a shadow. A car then takes one
// draw per material and one shadow draw, however many parts it has.
//
// The merged mesh is rebuilt only when a member changes: its mesh or the mesh's contents, its
// materials, whether it casts shadows, or its pose relative to the root. Parts that keep moving
// relative to their root (turning wheels, a swinging door) go to a second, small batch of the
// root that is rebuilt while they move, so the rest is not copied every frame; after a while at
// rest they rejoin the first. A root with a single renderer, and renderers that would draw a
// placeholder, are drawn on their own as before; so are a batch's members for a camera that sees
// only some of their layers.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer;
class Transform;

class RenderBatches {
public:
    struct Batch {
        uint32_t layers = 0;  // bit n: a member is on layer n
        std::vector<const MeshRenderer*> renderers;
        bool receiveShadows = true;
        std::shared_ptr<Mesh> mesh;              // in the root's space
        std::vector<const Material*> materials;  // submesh i draws with materials[i]
        int casterSubMesh = -1;                  // -1: nothing in it casts a shadow
        Matrix4x4 model;  // the root's
        Bounds bounds;    // in the world
    };

    // How a camera sees a batch on `layers`: wholly, not at all, or partly (its members are then
    // drawn on their own).
    enum class Sight { All, None, Part };
    static Sight SightOf(uint32_t layers, int cullingMask) {
        const uint32_t seen = layers & static_cast<uint32_t>(cullingMask);
        return seen == layers ? Sight::All : seen == 0 ? Sight::None : Sight::Part;
    }

    // Brings the batches in line with the scene's renderers; once a frame, before any camera.
    void Update(const std::vector<MeshRenderer*>& renderers);
    const std::vector<Batch>& batches() const { return batches_; }
    // Whether the renderer was drawn through a batch at the last Update (else on its own).
    bool Batched(const MeshRenderer& renderer) const { return batchLayers_.count(&renderer) != 0; }
    // The layers of the batch the renderer is in (0 when none).
    uint32_t LayersOfBatchOf(const MeshRenderer& renderer) const;

private:
    struct Member {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        uint64_t meshVersion;
        std::vector<const Material*> materials;  // per submesh
        bool castsShadows;
        int layer;
        Matrix4x4 relative;  // to the root
        bool operator==(const Member& other) const;
    };
    struct Key {
        const Transform* root;
        bool receiveShadows;
        bool moving;
        bool operator==(const Key& other) const = default;
    };
    struct Group {
        Key key;
        std::vector<Member> members;
        Batch batch;
    };
    struct Motion {
        Matrix4x4 relative;
        int stillFrames = 0;
        uint64_t seen = 0;
    };

    void Rebuild(Group& group);
    bool Moving(const MeshRenderer& renderer, const Matrix4x4& relative);

    std::vector<Group> groups_;
    std::vector<Batch> batches_;
    std::unordered_map<const MeshRenderer*, Motion> motion_;
    std::unordered_map<const MeshRenderer*, uint32_t> batchLayers_;
    uint64_t frame_ = 0;
};

}  // namespace Engine
