#pragma once
// The menu stage's car: the chosen car's showroom template (the catalog's fileName, from the cars
// bundle) placed on this object when it starts. Until a car has a template the stage stays empty,
// which is logged once. The showroom of the menu takes this over with its car and arena lists.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl {

class ShowroomCar final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ShowroomCar)

    void Start() override;
};

}  // namespace Quarlow::Projects::Ironhowl
