#pragma once
// The look of a scene: ambient light, fog and sky. Each scene has its own: Get() returns the active
// scene's settings (made on first use on a hidden object of that scene, so they go with it), and
// scene content may instead carry a RenderSettings component of its own. A scene without any
// draws with the defaults.
#include "engine/core/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace Engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// A procedural sky: a gradient from the zenith through the horizon to the ground below, with a sun
// disc and glow in the direction the sun light comes from.
struct Sky {
    Color zenithColor{0.22f, 0.42f, 0.78f, 1.0f};
    Color horizonColor{0.72f, 0.82f, 0.93f, 1.0f};
    Color groundColor{0.36f, 0.34f, 0.31f, 1.0f};
    Color sunColor{1.0f, 0.94f, 0.80f, 1.0f};
    float sunSize = 1.5f;  // angular radius of the disc, degrees (0: no disc)
    float exposure = 1.0f;
};

class RenderSettings final : public Component {
public:
    const char* TypeName() const override { return "RenderSettings"; }

    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Sky sky;
    // The light whose direction places the sun disc; empty: the brightest directional light.
    Ref<Light> sun;

    // The active scene's settings, created there when it has none.
    static RenderSettings& Get();
    static void SetSky(const Sky& sky) { Get().sky = sky; }
    // The active scene's settings without creating any (the defaults when it has none).
    static const RenderSettings& Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
