#pragma once
// The wreck's detonation, on the car root next to its rigid body. At start it takes the
// detonation template (`detonationName`) from the extension bundle and keeps an inactive copy
// under `rootEffects`. Detonation() plays a detonation sound, throws and turns the car and lets
// the copy loose in the world, where it drifts after the wreck and is removed 3 s of real time
// later (pause and slow motion do not hold it up). The detonation sound plays on the car's engine
// loop, reached through the car's hub.
//
//   carManager->Effects()->Detonation();  // from the wreck sequence or the E key
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class CarManager;

class EFFECTS final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(EFFECTS)

    Engine::Ref<Vehicle::CarManager> carManager;  // found on first use (CarManager())
    std::shared_ptr<Engine::TemplateAsset> detonationResource;
    Engine::Ref<Engine::GameObject> detonation;
    Engine::Ref<Engine::GameObject> rootEffects;
    std::string detonationName;
    std::vector<std::shared_ptr<Engine::AudioClip>> audioDetonation;
    Engine::Vector2 deltaRotX{0.0f, 30.0f};
    Engine::Vector2 deltaRotY{-15.0f, 15.0f};
    Engine::Vector2 deltaRotZ{-15.0f, 15.0f};
    float power = 10.0f;

    // The car's hub on the same object; null when the car has none.
    Vehicle::CarManager* CarManager();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void DetonationLoad();
    void Detonation();
    // Removes the detonation after t seconds of real time.
    void DetonationUnload(float t);
    Engine::Routine DetonationUnloadNumerator(float t);
    void DetonationUnload();

private:
    // The controller's engine loop, which plays the detonation sound; null without one.
    Engine::AudioSource* EngineLoop();

    // Real-time moment of the pending removal; negative when none is pending.
    double unloadAt_ = -1.0;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
