/*
 * Remembers the light's starting intensity once, then restarts the fade from it at each enable.
 */
#include "game/effects/LightFlash.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void LightFlash::Awake() {
    light_ = gameObject()->GetComponent<Engine::Light>();
    if (light_) peak_ = light_->intensity;
}

void LightFlash::OnEnable() {
    age_ = 0.0f;
    if (light_) light_->intensity = peak_;
}

void LightFlash::Update() {
    if (!light_) return;
    const bool paused = Engine::Time::timeScale() < 0.01f;
    age_ += paused ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    // The square makes the fade quick at first: halfway through, a quarter of the peak is left.
    // The lower bound on duration prevents a division by zero.
    const float left = std::max(0.0f, 1.0f - age_ / std::max(duration, 1e-3f));
    light_->intensity = peak_ * left * left;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
