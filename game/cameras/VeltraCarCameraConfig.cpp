#include "game/cameras/VeltraCarCameraConfig.h"

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "game/cameras/VeltraCarCamera.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

void VeltraCarCameraConfig::OnEnable() {
    const Engine::Camera* camera = Engine::Camera::main();
    VeltraCarCamera* chase = camera ? camera->gameObject()->GetComponent<VeltraCarCamera>() : nullptr;
    if (!chase) return;
    // A car spawned while the camera follows another one (a computer car's respawn) leaves the
    // followed car's view alone.
    if (chase->playerTransform && chase->playerTransform.Get() != transform()) return;
    chase->distance = distance;
    chase->height = height;
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
