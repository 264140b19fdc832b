#pragma once
// The developer overlay's read-out lines (drawn by the car's DrawDemoGUI): engine rpm, speed, the
// tilt, the driven pair's rpm, torque and brake, and the steer angle; whole numbers rounded up,
// the tilt as it is.
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraCarControllerV2;

std::vector<std::string> DemoOverlayLines(const VeltraCarControllerV2& car, Engine::Vector3 tilt);

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
