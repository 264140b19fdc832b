#pragma once
// A light that flashes up when its object becomes active and fades out over `duration` seconds:
// the glare of an explosion. Like the effect around it, it keeps fading on the pause screen.
#include "engine/assets/Registry.h"
#include "engine/render/Light.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class LightFlash final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(LightFlash)

    float duration = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::Ref<Engine::Light> light_;
    float peak_ = 0.0f;  // the light's intensity as authored
    float age_ = 0.0f;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
