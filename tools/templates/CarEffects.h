#pragma once
// A car's sounds and effects in its template. The effect sources (the extension bundle's Effects
// folder) are copied into the car, so its controller's `smokes`, `fires`, `explosions` and
// `exhaustGas` name objects of the car itself:
//
//   root                    EFFECTS (detonation "Detonation", boom clips)
//     Body/.../Exhaust      ExhaustGas: a copy of Exhaust, at the model's exhaust marker
//     Fire, DamageSmoke     on the bonnet (the front of the hull when the model has none), the
//                           smoke a little above the flames
//     Explosion, Effects    at the hull's centre; the detonation waits under Effects
//
// The tyre smoke is a template of the cars bundle (wheelSlipTemplate) that the controller copies
// once per wheel; every wheel collider gets its tyre marks.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/runtime/GameObject.h"

namespace Templates {

// The effect documents a car is made with.
struct EffectSources {
    nlohmann::json tyreSmoke, exhaust, damageSmoke, fire, explosion;
};

// Reads TyreSmoke.json, Exhaust.json, DamageSmoke.json, Fire.json and Explosion.json from dir;
// throws std::runtime_error naming a file that is missing or not JSON.
EffectSources ReadEffectSources(const std::filesystem::path& dir);

// Where the tyre smoke template goes in the cars bundle's generated folder, and its asset path.
inline constexpr const char* kTyreSmokeFile = "effects/tyresmoke.json";
inline constexpr const char* kTyreSmokeAsset = "assets/effects/tyresmoke.json";

class CarEffects {
public:
    // Adds the effect objects to the car's tree. hull: the object whose mesh bounds the body.
    CarEffects(Engine::GameObject& root, const Engine::GameObject& hull, const EffectSources& sources);

    // The controller's sound, smoke and damage-effect fields.
    nlohmann::json ControllerFields() const;
    // The root's EFFECTS component.
    nlohmann::json EffectsComponent() const;
    // The wheel collider's tyre marks; controllerId names the controller component.
    static nlohmann::json WheelSkidmarks(const char* controllerId);
    // Fills the document of one of the effect objects; false when object is none of them.
    bool Decorate(const Engine::GameObject& object, nlohmann::json& document) const;

private:
    Engine::GameObject* Add(const char* name, Engine::Transform& parent, const Engine::Vector3& localPosition);

    const Engine::GameObject& root_;
    const EffectSources& sources_;
    Engine::GameObject* exhaust_ = nullptr;  // null when the model has no exhaust marker
    Engine::GameObject* smoke_;
    Engine::GameObject* fire_;
    Engine::GameObject* explosion_;
    Engine::GameObject* effectsRoot_;
};

}  // namespace Templates
