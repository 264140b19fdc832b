#include "game/cameras/CameraTypes.h"

#include "engine/assets/Registry.h"
#include "game/cameras/VeltraCarCamera.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

void RegisterTypes() {
    using Engine::Registry;
    Registry::Component<VeltraCarCamera>()
        .Field("cameraViewBoom", &VeltraCarCamera::cameraViewBoom)
        .Field("ChangeTargetTime", &VeltraCarCamera::ChangeTargetTime);
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
