#pragma once
// The six on-screen buttons of one kind that a car took from the scene (null where missing), as
// the button reader and the on-screen drawing use them whatever their kind.
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class OnScreenButton;

struct TouchButtons {
    OnScreenButton *gas, *brake, *left, *right, *handbrake, *boost;

    static TouchButtons Of(const VeltraCarControllerV2& car, VeltraCarControllerV2::MobileGUIType kind);
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
