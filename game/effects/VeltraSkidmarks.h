#pragma once
// The scene's tyre marks: one ring of `maxMarks` mark sections shared by every wheel of every
// car, drawn as one mesh of world-space quads by the MeshRenderer on the same object (the
// skidmark material). Wheels add marks every physics step; the mesh is rebuilt from the ring when
// it is next read (by the renderer before it draws, or through mesh()), and only after marks were
// added. A trail whose previous mark has left the ring draws nothing for that segment.
//
//   int last = skidmarks->AddSkidMark(hit.point, hit.normal, 0.6f, previous);  // -1 breaks the trail
#include <memory>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraSkidmarks final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraSkidmarks)

    struct markSection {
        Engine::Vector3 pos;
        Engine::Vector3 normal;
        Engine::Vector4 tangent;
        Engine::Vector3 posl;  // left edge
        Engine::Vector3 posr;  // right edge
        float intensity = 0.0f;
        int lastIndex = -1;  // number of the previous mark of the same trail; -1: none
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    // Content settings that no algorithm reads; kept so content that sets them still loads.
    float minDistance = 0.1f;
    int indexShift = 0;
    int numMarks = 0;  // marks added so far
    std::vector<markSection> skidmarks;
    mutable bool updated = false;  // marks added since the mesh was built

    // The new mark's number, or -1 when nothing was added (negative intensity).
    int AddSkidMark(const Engine::Vector3& pos, const Engine::Vector3& normal, float intensity, int lastIndex);

    // The drawn mesh (null before Awake), brought up to date with the ring first.
    const std::shared_ptr<Engine::Mesh>& mesh() const;

    void Awake() override;
    void Start() override;

private:
    void UpdateSkidmarksMesh() const;

    std::shared_ptr<Engine::Mesh> mesh_;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
