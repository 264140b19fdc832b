#pragma once
#include "engine/core/Vector3.h"

namespace Engine {

// What the mixer hands a device voice every frame.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    Vector3 direction{0.0f, 0.0f, -1.0f};  // OpenAL axes, listener-relative
    bool loop = false;
};

}  // namespace Engine
