/*
 * Turns by a fixed step per update, so its speed follows the frame rate.
 */
#include "game/effects/wind_rot.h"

#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void wind_rot::Update() { transform()->Rotate({0.0f, 0.05f, 0.0f}); }

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
