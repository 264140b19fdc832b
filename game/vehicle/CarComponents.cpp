/*
 * Runs a looping light and gauge show driven by one number, rotateNeedles. Two endless routines
 * flip the lamp flags on timers. Update copies those flags to the effect objects and adds or
 * subtracts the frame time, depending on the front-light flag. The needles, cabin wheel, front
 * wheels, texts and slider then take their positions from that number. Start has to run first,
 * because it records the needles' resting angles and launches the routines.
 */
#include "game/vehicle/CarComponents.h"

#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/runtime/Time.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::Mathf::Lerp;
using Engine::Quaternion;
using Engine::Vector3;

void CarComponents::Start() {
    blink = frontLightsOn = brakeEffectsOn = indicatorLightOn = true;
    if (SpeedNeedle) SpeedEulers = SpeedNeedle->transform()->localEulerAngles();
    if (RpmNeedle) RpmdEulers = RpmNeedle->transform()->localEulerAngles();
    lightsRoutine = StartRoutine(FlipLights());
    indicatorRoutine = StartRoutine(FlipIndicators());
}

Engine::Routine CarComponents::FlipLights() {
    while (true) {
        co_await Engine::WaitSeconds{2.0f};
        frontLightsOn = !frontLightsOn;
        brakeEffectsOn = !brakeEffectsOn;
    }
}

Engine::Routine CarComponents::FlipIndicators() {
    while (true) {
        co_await Engine::WaitSeconds{0.5f};
        indicatorLightOn = !indicatorLightOn;
    }
}

void CarComponents::EaseNeedle(Engine::GameObject* needle, const Vector3& kept, const Engine::Vector2& range, float dt) {
    if (!needle) return;
    // x and y stay as recorded at Start and only z follows the show value. Lerp limits its factor
    // to 0..1, so with a range of 0 to 90 a value of 0.5 aims at 45 degrees and 1.6 holds at 90.
    const Quaternion target = Quaternion::Euler(kept.x, kept.y, Lerp(range.x, range.y, rotateNeedles));
    Engine::Transform* t = needle->transform();
    t->SetLocalRotation(Quaternion::Lerp(t->localRotation(), target, Engine::Mathf::Clamp01(dt * _NeedleSmoothing)));
}

void CarComponents::Update() {
    const float dt = Engine::Time::deltaTime();
    if (blink) {
        if (frontLightEffects) frontLightEffects->SetActive(frontLightsOn);
        // Two seconds lit add about 2 and two seconds dark take it off again; nothing clamps the
        // value at 1.
        rotateNeedles += frontLightsOn ? dt : -dt;
        if (brakeEffects) brakeEffects->SetActive(brakeEffectsOn);
        if (indicatorR) indicatorR->SetActive(indicatorLightOn);
        if (indicatorL) indicatorL->SetActive(indicatorLightOn);
    }
    EaseNeedle(SpeedNeedle.Get(), SpeedEulers, SpeedNeedleRotateRange, dt);
    EaseNeedle(RpmNeedle.Get(), RpmdEulers, RpmNeedleRotateRange, dt);

    auto ease = [dt](Engine::GameObject* part, const Quaternion& target) {
        if (part) part->transform()->SetLocalRotation(Quaternion::Lerp(part->transform()->localRotation(), target, dt * 2.5f));
    };
    if (steeringWheel) {
        const Vector3 e = steeringWheel->transform()->localEulerAngles();
        ease(steeringWheel.Get(), Quaternion::Euler(e.x, e.y, 15.0f * rotateNeedles));
    }
    // Both front wheels share a target built from the left wheel's x and z angles, so without a
    // left wheel neither turns.
    if (wheel_FL) {
        const Vector3 e = wheel_FL->transform()->localEulerAngles();
        const Quaternion target = Quaternion::Euler(e.x, -15.0f * rotateNeedles, e.z);
        ease(wheel_FL.Get(), target);
        ease(wheel_FR.Get(), target);
    }

    const std::string speedText = std::to_string(Engine::Mathf::RoundToInt(rotateNeedles * 100.0f));
    if (txtSpeed) txtSpeed->text = speedText;
    if (txtSpeed2) txtSpeed2->text = speedText;
    if (txtRPM) txtRPM->text = std::to_string(Engine::Mathf::RoundToInt(rotateNeedles * 1000.0f));
    if (sliderRPM) sliderRPM->SetValue(rotateNeedles * 1000.0f);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
