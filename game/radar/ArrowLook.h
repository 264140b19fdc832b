#pragma once
// What the radar and the arrow markers share: a car's heading, the flat arrow pose, the arrow's
// colour and the translucent grey texture of a marker without a car.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Radar {

// The grey of a marker's placeholder texture.
inline constexpr float kMarkerGrey = 0.453f;

// Heading in degrees about the world's up axis.
float Yaw(const Engine::Transform& t);
// Lying flat (the model's up turned to the world's forward), pointing along `yaw`.
Engine::Quaternion FlatArrowRotation(float yaw);
// The colour of the object's own material (its first renderer); nothing without one.
void Paint(Engine::GameObject* arrow, const Engine::Color& color);
// A new 512 × 512 texture of the marker grey with this alpha on the marker's own material.
std::shared_ptr<Engine::Texture2D> GiveGreyTexture(Engine::GameObject& marker, float alpha);

}  // namespace Quarlow::Projects::Ironhowl::Radar
