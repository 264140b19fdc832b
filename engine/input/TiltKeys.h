#pragma once
// Device acceleration for a desktop without an accelerometer: Comma and Period (free in the
// game, and side by side under K and L) tilt the "phone" left and right. acceleration.x eases
// toward −0.5 or +0.5 g while one is held and back to 0 after, at 2 g a second: a player's
// wrist, not a switch. 0.5 is full lock for tilt steering, which steers by x × 2.
#include "engine/input/KeyCode.h"

namespace Engine {

inline constexpr KeyCode kTiltLeftKey = KeyCode::Comma;
inline constexpr KeyCode kTiltRightKey = KeyCode::Period;
inline constexpr float kKeyTilt = 0.5f;      // g
inline constexpr float kKeyTiltRate = 2.0f;  // g per second

// The next acceleration.x from the current one over dt seconds.
float KeyTiltStep(float current, bool left, bool right, float dt);

}  // namespace Engine
