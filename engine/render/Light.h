#pragma once
// A light source. Directional lights shine along the object's forward (+Z); point and spot lights
// reach `range` metres, spots within `spotAngle` degrees (full cone). The brightest directional
// light with shadows casts them when the quality level allows. Per object, the most important
// lights up to the quality level's pixel-light count light per pixel and a few more per vertex;
// ForcePixel lights come first, ForceVertex lights only ever light per vertex.
#include <vector>

#include "engine/core/Color.h"
#include "engine/runtime/Component.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

class Light final : public Component {
public:
    const char* TypeName() const override { return "Light"; }

    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0: no darkening .. 1: no light from this source in shadow
    LightRenderMode renderMode = LightRenderMode::Auto;

    static const std::vector<Light*>& All();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
