#pragma once
// A car's combat in its template: the health, score and dent tuning of its controller (the same
// on every car: health is ExtraHealth + mass, so heavier cars last longer), the body panels that
// dent, and the arrow and name label that wait inside the car until it moves them into the HUD:
//
//   root          VeltraCarControllerV2: CrashMode, CarHealth, ..., optionalMeshList, UIobjs
//     TargetArrow RectTransform + Text (a down-pointing triangle), UIobjs[0]
//     NameLabel   RectTransform + Text, UIobjs[1]; the controller's font style is the label's
#include <nlohmann/json.hpp>

#include "engine/runtime/GameObject.h"

namespace Templates {

class CarCombat {
public:
    // Adds the arrow and the label to the car's tree.
    explicit CarCombat(Engine::GameObject& root);

    // The controller's damage, health, score, dent and label fields.
    nlohmann::json ControllerFields() const;
    // Fills the document of the arrow or the label; false when object is neither.
    bool Decorate(const Engine::GameObject& object, nlohmann::json& document) const;

private:
    const Engine::GameObject& root_;
    Engine::GameObject* arrow_;
    Engine::GameObject* label_;
};

}  // namespace Templates
