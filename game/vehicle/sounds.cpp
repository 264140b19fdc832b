// The car's sounds (engine loop, tyre squeal, crashes, gear changes, engine start), its tyre smoke
// and exhaust, and the switches of its damage effects. Every sound is a fully positional source on
// a child object of the car, named for its sound; one-shots remove themselves when they end.
#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/effects/MenuScene.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::Mathf::Clamp;
using Engine::Mathf::Lerp;

namespace {

// The minimum-distance argument every caller passes; the car's sound level is used instead.
constexpr float kUnusedMinDistance = 5.0f;
// A slip has to exceed its limit to count. Forward slip smokes from 0.5 but squeals only from 0.7,
// so a wheel spinning at 0.6 smokes without a sound.
constexpr float kSquealSlipSideways = 0.25f;
constexpr float kSquealSlipForward = 0.7f;
constexpr float kSmokeSlipSideways = 0.25f;
constexpr float kSmokeSlipForward = 0.5f;
constexpr float kExhaustTopSpeed = 20.0f;

// The wheel's ground contact; a wheel in the air (or a missing one) reads as no slip.
Engine::WheelHit GroundHit(Engine::WheelCollider* wheel) {
    Engine::WheelHit hit;
    // The empty hit has zero slip, below the squeal and smoke limits, so callers need no case of
    // their own for an airborne wheel.
    if (!wheel || !wheel->GetGroundHit(hit)) return {};
    return hit;
}

// Switches whole objects rather than their emission; empty references in the group are skipped.
void SetActive(const std::vector<Engine::Ref<Engine::ParticleSystem>>& group, bool active) {
    for (const auto& system : group)
        if (system) system->gameObject()->SetActive(active);
}

}  // namespace

std::shared_ptr<Engine::AudioClip> VeltraCarControllerV2::RandomClip(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips) {
    // Without this, an empty list would still be indexed at 0. The index below relies on an
    // exclusive upper bound: three clips give 0, 1 or 2.
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))];
}

Engine::Ref<Engine::AudioSource> VeltraCarControllerV2::CreateAudioSource(const std::string& audioName, float /*minDistance*/,
                                                                         float volume, std::shared_ptr<Engine::AudioClip> audioClip,
                                                                         bool loop, bool playNow, bool destroyAfterFinished) {
    // The empty reference returned here is why the methods that adjust the loops test their source
    // first.
    if (InMenuScene()) return {};  // the showroom is silent
    Engine::GameObject* holder = Engine::GameObject::Create(audioName);
    // The holder takes the car's pose before it is attached, so the sound starts at the car and
    // then travels with it.
    holder->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    holder->transform()->SetParent(transform(), true);
    auto* source = holder->AddComponent<Engine::AudioSource>();
    source->minDistance = maxSoundVolume;
    source->volume = volume;
    source->loop = loop;
    source->spatialBlend = 1.0f;
    // Re-enabled with the car, a loop sounds again; an ended one-shot stays quiet.
    source->playOnAwake = playNow;
    // The length has to be read before the clip is moved into the source, because the move leaves
    // audioClip empty. A missing clip counts as 0 seconds.
    const float length = audioClip ? audioClip->length() : 0.0f;
    source->clip = std::move(audioClip);
    if (playNow) source->Play();
    // The holder outlives the call by the clip's length: a 1.5 s clip is removed after 1.5 s. Each
    // one-shot has its own holder, so a new crash doesn't cut off the last one.
    if (destroyAfterFinished) Engine::Object::Destroy(holder, length);
    return source;
}

void VeltraCarControllerV2::SoundsInitialize() {
    // Both loops start playing at volume 0 and are never restarted here; afterwards their volume,
    // and the engine's pitch, is all that changes.
    engineSound = CreateAudioSource("engineSound", kUnusedMinDistance, 0.0f, engineClip, true, true, false);
    skidSound = CreateAudioSource("skidSound", kUnusedMinDistance, 0.0f, skidClip, true, true, false);
}

void VeltraCarControllerV2::StartEngineSound() {
    engineStartSound = CreateAudioSource("engineStartSound", kUnusedMinDistance, 1.0f, engineStartClip, false, true, true);
}

void VeltraCarControllerV2::PlayGearShiftingSound() {
    // With no clips there is nothing to play, so no holder is created.
    if (gearShiftingClips.empty()) return;
    gearShiftingSound = CreateAudioSource("gearShiftingSound", kUnusedMinDistance, 0.3f, RandomClip(gearShiftingClips), false, true, true);
}

void VeltraCarControllerV2::EngineSoundFollowsEngine() {
    if (!engineSound) return;
    const float step = Engine::Time::deltaTime() * 5.0f;
    // Reverse throttle is negative, so its size is used: −0.6 in reverse aims at volume 0.6, while
    // −0.6 under braking falls to the 0.35 floor.
    const float throttle = reversing ? std::fabs(motorInput) : motorInput;
    engineSound->volume = Lerp(engineSound->volume, Clamp(throttle, 0.35f, 0.85f), step);
    // With revs from 1000 to 7000, pitch is 1 up to 800 rpm and 1 + 6200 / 8000 = 1.775 at 7000.
    // The divisor is the sum of both limits, so the top revs stay below pitch 2.
    const float rpmPitch = Lerp(1.0f, 2.0f, (engineRPM - minEngineRPM / 1.25f) / (minEngineRPM + maxEngineRPM));
    engineSound->pitch = Lerp(engineSound->pitch, rpmPitch, step);
}

void VeltraCarControllerV2::EngineSoundFades() {
    if (!engineSound) return;
    // A fifth of the rate used while the engine is followed: at 0.02 s a call removes 2% of what
    // is left, so volume and pitch sink gradually.
    const float step = Engine::Time::deltaTime();
    engineSound->volume = Lerp(engineSound->volume, 0.0f, step);
    engineSound->pitch = Lerp(engineSound->pitch, 0.0f, step);
}

// No value means no wheel slips enough, which tells SkidAudio to fade the loop instead of setting
// it. For example, sideways slips of 0.3 front and 0.5 rear with 0.1 forward on both give 0.3 +
// 0.1 + 0.1 + 0.1 = 0.6.
std::optional<float> VeltraCarControllerV2::SquealVolume(const Engine::WheelHit& frontRight, const Engine::WheelHit& rearRight) {
    const float frontSideways = std::fabs(frontRight.sidewaysSlip), rearSideways = std::fabs(rearRight.sidewaysSlip);
    const float frontForward = std::fabs(frontRight.forwardSlip), rearForward = std::fabs(rearRight.forwardSlip);
    if (!(frontSideways > kSquealSlipSideways || rearSideways > kSquealSlipSideways || frontForward > kSquealSlipForward ||
          rearForward > kSquealSlipForward))
        return std::nullopt;
    // Only the rear wheel's sideways slip is damped.
    return Clamp(frontSideways + rearSideways / 5.0f + frontForward + rearForward, 0.0f, 1.0f);
}

void VeltraCarControllerV2::SkidAudio() {
    if (!skidSound) return;
    // The right-hand wheels speak for both sides; slip on the left alone makes no squeal.
    const std::optional<float> squeal = SquealVolume(GroundHit(FrontRightWheelCollider.Get()), GroundHit(RearRightWheelCollider.Get()));
    // The volume jumps straight up to the squeal but falls step by step, so brief gaps in the slip
    // don't chop the sound. At a speed of 1 or less, spinning wheels stay quiet.
    if (squeal && rigid && rigid->velocity().magnitude() > 1.0f)
        skidSound->volume = *squeal;
    else
        skidSound->volume = std::max(0.0f, skidSound->volume - Engine::Time::deltaTime());  // gone within a second
}

void VeltraCarControllerV2::CarCrashSoundCollision(const Engine::Collision& collision) {
    // The contact count is tested first because contact 0 is read below. The negated comparison
    // also turns away a speed that is not a number.
    if (collision.contactCount() == 0 || !(collision.relativeVelocity.magnitude() > static_cast<float>(collisionForceLimit)) ||
        crashClips.empty())
        return;
    const Engine::Collider* own = collision.GetContact(0).thisCollider;
    // A contact made by a collider on the car's parent object is not counted as a crash of this
    // car.
    if (own && own->transform() == transform()->parent()) return;
    crashSound = CreateAudioSource("crashSound", kUnusedMinDistance, 1.0f, RandomClip(crashClips), false, true, true);
}

void VeltraCarControllerV2::SmokeInit() {
    if (!wheelSlipTemplate || !isSmoke) return;
    for (const auto& wheel : allWheelColliders) {
        if (!wheel) continue;
        Engine::GameObject* copy = wheelSlipTemplate->Instantiate(transform()->position(), transform()->rotation());
        if (!copy) continue;
        auto* smoke = copy->GetComponent<Engine::ParticleSystem>();
        // Emission starts off, so a parked car doesn't smoke before SmokeWeedEveryday has seen a
        // slip.
        if (smoke) smoke->emissionEnabled = false;
        // A copy without a particle system adds an empty entry, which the reader steps over.
        _wheelParticles.emplace_back(smoke);
        copy->transform()->SetParent(wheel->transform(), true);
        // Clears the offset left from the car's pose, so the smoke sits at the wheel's own origin.
        copy->transform()->SetLocalPosition(Engine::Vector3::zero);
    }
}

void VeltraCarControllerV2::SmokeWeedEveryday() {
    if ((wheelSlipTemplate || isSmoke) && !_wheelParticles.empty()) {
        for (size_t i = 0; i < allWheelColliders.size() && i < _wheelParticles.size(); ++i) {
            Engine::ParticleSystem* smoke = _wheelParticles[i].Get();
            if (!smoke) continue;
            const Engine::WheelHit hit = GroundHit(allWheelColliders[i].Get());
            if (std::fabs(hit.sidewaysSlip) > kSmokeSlipSideways || std::fabs(hit.forwardSlip) > kSmokeSlipForward) {
                // The speed limit applies only to starting: smoke already running continues while
                // the wheel slips, even below speed 1, and stops when the slip ends or the wheel
                // leaves the ground.
                if (!smoke->emissionEnabled && speed > 1.0f) smoke->emissionEnabled = true;
            } else if (smoke->emissionEnabled) {
                smoke->emissionEnabled = false;
            }
        }
    }
    for (const auto& exhaust : exhaustGas) {
        if (!exhaust) continue;
        const bool emitting = canControl && speed < kExhaustTopSpeed;
        exhaust->emissionEnabled = emitting;
        // Throttle above 0.05 emits at 10, idling or braking at 4. The rate is left alone while
        // the exhaust is off.
        if (emitting) exhaust->rateOverTime = motorInput > 0.05f ? 10.0f : 4.0f;
    }
}

// Applies the car's three separate flags, whereas Effects puts one value on all three groups and
// leaves the flags unchanged.
void VeltraCarControllerV2::initVisualEffects() {
    SetActive(smokes, isSmokes);
    SetActive(fires, isFires);
    SetActive(explosions, isExploding);
}

void VeltraCarControllerV2::Effects(bool enable) {
    SetActive(smokes, enable);
    SetActive(fires, enable);
    SetActive(explosions, enable);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
