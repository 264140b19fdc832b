#pragma once
// The ears of the scene, normally on the main camera. The most recently enabled listener hears;
// with none, sounds are heard from the world origin. Volume and pause are global, as the
// listener is; they belong to the running AudioSystem (without one they read 1 and false).
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Engine {

class AudioListener final : public Component {
public:
    IRONHOWL_COMPONENT(AudioListener)

    // Master volume, 0 … 1.
    static float volume();
    static void SetVolume(float volume);
    // Holds every source except those with ignoreListenerPause; they resume where they were.
    static bool pause();
    static void SetPause(bool paused);

    // The listener that hears, or nullptr.
    static AudioListener* Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
