#pragma once
// Small named animations for UI objects, on unscaled time so they run in a paused game:
// "pulse" (scale swells and settles), "idle" (a gentle vertical bob), "rotate" (a steady spin)
// and "shake" (a short decaying horizontal shake that stops by itself). Several can play at
// once; the object's pose when the first started comes back when the last stops.
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class UiAnimation : public UiBehaviour {
public:
    const char* TypeName() const override { return "UiAnimation"; }

    float pulseScale = 0.08f;       // extra scale at the peak
    float pulseFrequency = 1.5f;    // per second
    float idleAmplitude = 6.0f;     // layout units
    float idleFrequency = 0.5f;
    float rotateSpeed = 180.0f;     // degrees per second, counter-clockwise
    float shakeAmplitude = 12.0f;   // layout units
    float shakeDuration = 0.4f;     // seconds
    float shakeFrequency = 18.0f;

    // An unknown name logs a warning and plays nothing.
    void Play(std::string_view name);
    void Stop(std::string_view name);
    void StopAll();
    bool IsPlaying(std::string_view name) const;

protected:
    void Update() override;
    void OnDisable() override { StopAll(); }

private:
    enum Kind { Pulse, Idle, Rotate, Shake, KindCount };
    static int KindOf(std::string_view name);
    void Apply();

    bool playing_[KindCount] = {};
    float elapsed_[KindCount] = {};
    bool posed_ = false;
    Vector2 baseAnchored_;
    Vector3 baseScale_;
    Quaternion baseRotation_;
};

}  // namespace Engine
