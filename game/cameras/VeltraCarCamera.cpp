#include "game/cameras/VeltraCarCamera.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

void VeltraCarCamera::RefreshCamera() {}
void VeltraCarCamera::SlowMotion() {}
Engine::Routine VeltraCarCamera::AutoChangeTarget(float) { co_return; }

}  // namespace Quarlow::Projects::Ironhowl::Cameras
