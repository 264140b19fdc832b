#pragma once
// The HUD's dashboard: the needles the followed car turns and the values it writes for the
// read-out (VeltraUIDashboardDisplay).
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraDashboardInputs final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraDashboardInputs)

    int _UIType = 0;  // 0: UI widgets, 1: the other widget kit
    Engine::Ref<Engine::GameObject> RPMNeedle;
    Engine::Ref<Engine::GameObject> KMHNeedle;
    Engine::Ref<Engine::Transform> RPMNeedleUI;
    Engine::Ref<Engine::Transform> KMHNeedleUI;
    Engine::Ref<Engine::GameObject> RPMNeedleAltUI;
    Engine::Ref<Engine::GameObject> KMHNeedleAltUI;
    float RPM = 0.0f;
    float KMH = 0.0f;
    float Gear = 0.0f;  // −1: reverse

    // Type 0: the widget transforms of the needle objects; type 1: the objects themselves.
    void GetNeedles();
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
