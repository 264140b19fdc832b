// The derby driver of the computer cars: hunts the nearest live car, rams it, backs off, charges again.
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/match/GameInit.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::Mathf::Clamp;
using Engine::Vector3;

namespace {

// A target that is gone, or goes at the end of this frame (a wreck replaced at its respawn),
// counts as removed at once, so no frame steers at a car that no longer races.
Engine::GameObject* Present(const Engine::Ref<Engine::GameObject>& target) {
    Engine::GameObject* car = target.Get();
    return car && !car->IsDestroyPending() ? car : nullptr;
}

}  // namespace

void VeltraCarControllerV2::DerbyControlling() {
    const Match::GameInit* match = Match::GameInit::instance();
    // Without a match, or with this car alone in it, the inputs of the previous frame stand.
    if (!match || match->PlayersAlive() < 2) return;

    const Vector3 position = transform()->position();
    if (!Present(Target)) {
        Target = match->GetRandomTarget(gameObject());
    } else {
        const float dt = Engine::Time::deltaTime();
        TimeToRandom += dt;
        TimerUpdateTarget += dt;
        if (AllowRandomTarget && TimeToRandom >= TimeRandomTarget) {
            // The nearest-target timer runs on: its next check may replace this pick.
            Target = match->GetRandomTarget(gameObject());
            TimeToRandom = 0.0f;
        } else if (TimerUpdateTarget >= TimeTargetUpdate) {
            // Strictly nearer only: on equal distances the current target stays, and earlier
            // cars in the list win over later ones.
            float nearest = Vector3::Distance(position, Target->transform()->position());
            for (const auto& other : match->targets) {
                Engine::GameObject* car = Present(other);
                if (!car || car == gameObject()) continue;
                const float distance = Vector3::Distance(position, car->transform()->position());
                if (distance < nearest) {
                    Target = car;
                    nearest = distance;
                }
            }
            TimerUpdateTarget = 0.0f;
        }
    }

    float motor = 0.0f, steer = 0.0f;
    if (Engine::GameObject* target = Present(Target)) {
        const Vector3 toTarget = target->transform()->position() - position;
        const float distance = toTarget.magnitude();
        // Negative when the target lies ahead (a) or to the right (r).
        const float a = Vector3::Angle(toTarget, transform()->forward()) - 90.0f;
        const float r = Vector3::Angle(toTarget, transform()->right()) - 90.0f;
        // A mode change steers from the next frame on.
        if (!ModeAlienation) {
            motor = Clamp(-a, -1.0f, 1.0f);
            // Reversing swings the tail towards the target.
            steer = Clamp(motor > 0.0f ? -r : r, -maxRotate, maxRotate);
            if (distance < MaxDistance) ModeAlienation = true;
        } else {
            motor = Clamp(a, -1.0f, 1.0f);
            steer = Clamp(r, -maxRotate, maxRotate);
            if (distance > MaxDistance + MaxAlienation) ModeAlienation = false;
        }
    }
    if (changingGear) motor = Clamp(motor, -1.0f, 0.0f);

    motorInput = motor;
    // The keyboard player's boost button: holding it boosts every bot too.
    boostInput = Engine::Input::GetButton("Fire2") ? 1.5f : 1.0f;
    // Straight to the wheels: steerInput stays 0 on a bot, and the speed-dependent lock does not
    // limit the driver.
    SteerFrontWheels(steer);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
