/*
 * Prepares a hidden detonation effect at start and, when the car blows up, frees it from the car
 * and throws the wreck. Update then moves the freed effect after the car until a real-time routine
 * destroys it. The time of that removal is shared state: it marks the effect as already released,
 * and it lets OnDisable work out how long the effect still has when the routine can't finish.
 */
#include "game/effects/EFFECTS.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "game/content/AssetBundles.h"
#include "game/content/BundleSettings.h"
#include "game/effects/MenuScene.h"
#include "game/vehicle/CarManager.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

constexpr float kUnloadDelay = 3.0f;
// World units per second of scaled time.
constexpr float kDriftSpeed = 2.0f;

float Between(const Engine::Vector2& range) { return Engine::Random::Range(range.x, range.y); }

}  // namespace

void EFFECTS::Start() { DetonationLoad(); }

// Only a hub that was found is kept; while there is none, each call looks again.
Vehicle::CarManager* EFFECTS::CarManager() {
    if (!carManager) carManager = gameObject()->GetComponent<Vehicle::CarManager>();
    return carManager.Get();
}

Engine::AudioSource* EFFECTS::EngineLoop() {
    Vehicle::CarManager* hub = CarManager();
    VeltraCarControllerV2* car = hub ? hub->CarControllerV2() : nullptr;
    return car ? car->engineSound.Get() : nullptr;
}

void EFFECTS::DetonationLoad() {
    if (InMenuScene()) return;
    // A missing template is warned by the store; the car then detonates without the effect.
    detonationResource = Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>(
        Utils::BundleSettings().keyExtentions(), detonationName);
    if (!detonationResource) return;
    Engine::Transform* root = rootEffects ? rootEffects->transform() : transform();
    detonation = detonationResource->Instantiate(root->position(), Engine::Quaternion::identity, root);
    // Kept inactive so that it neither shows nor drifts: Update skips an inactive copy.
    if (detonation) detonation->SetActive(false);
}

void EFFECTS::Detonation() {
    if (InMenuScene()) return;
    if (Engine::AudioSource* engineLoop = EngineLoop(); engineLoop && !audioDetonation.empty())
        engineLoop->PlayOneShot(VeltraCarControllerV2::RandomClip(audioDetonation));

    if (auto* body = gameObject()->GetComponent<Engine::Rigidbody>()) {
        // A kinematic body doesn't respond to forces, so this must come before the throw.
        body->SetIsKinematic(false);
        const float rx = Between(deltaRotX), ry = Between(deltaRotY), rz = Between(deltaRotZ);
        // Read before the velocity is zeroed below, since the throw is built from it.
        const Engine::Vector3 v = body->velocity();
        // With v = (6, 0, 8), s is 10 and the force is (6, 10, 8) times power and mass. A car at
        // rest gets no throw, only the turn. The mass factor gives heavy and light cars the same
        // acceleration.
        const float s = v.magnitude();
        body->SetVelocity(Engine::Vector3::zero);
        transform()->Rotate({rx, ry, rz});
        // Upwards in proportion to the speed, keeping the horizontal heading.
        body->AddForce(Engine::Vector3(v.x, s, v.z) * power * body->mass());
    }

    // The copy is let loose once; later calls only throw the car again.
    if (detonation && unloadAt_ < 0.0) {
        detonation->SetActive(true);
        // Off the car's hierarchy, the effect no longer turns and tumbles with the wreck; Update
        // makes it follow instead.
        detonation->transform()->SetParent(nullptr);
        DetonationUnload(kUnloadDelay);
    }
}

void EFFECTS::Update() {
    if (!detonation || !detonation->activeSelf()) return;
    Engine::Transform* effect = detonation->transform();
    // MoveTowards stops at the target instead of passing it. A frame of 0.02 s moves the effect by
    // 0.04 at most, and a time scale of 0 holds the drift but not the removal.
    effect->SetPosition(Engine::Vector3::MoveTowards(effect->position(), transform()->position(),
                                                     kDriftSpeed * Engine::Time::deltaTime()));
}

void EFFECTS::DetonationUnload(float t) {
    unloadAt_ = Engine::Time::realtimeSinceStartup() + t;
    StartRoutine(DetonationUnloadNumerator(t));
}

Engine::Routine EFFECTS::DetonationUnloadNumerator(float t) {
    co_await Engine::WaitRealSeconds{t};
    DetonationUnload();
}

// Both references are dropped before the unload, so that they don't keep the template in use.
// Afterwards there is no copy left, and a further Detonation() only plays the sound and throws the
// car.
void EFFECTS::DetonationUnload() {
    Engine::Object::Destroy(detonation.Get());
    detonation.Reset();
    detonationResource.reset();
    unloadAt_ = -1.0;
    Engine::Resources::UnloadUnusedAssets();
}

void EFFECTS::OnDisable() {
    // A wreck replaced (or switched off) before the removal took its routine along: the loose
    // detonation is left to the world's own delayed destroy for the time that was left.
    if (unloadAt_ < 0.0 || !detonation) return;
    // With the removal due at 103 s and the component disabled at 101 s, 2 s are left. A moment
    // already past gives 0 instead of a negative delay.
    const double left = unloadAt_ - Engine::Time::realtimeSinceStartup();
    Engine::Object::Destroy(detonation.Get(), static_cast<float>(std::max(left, 0.0)));
    unloadAt_ = -1.0;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
