/*
 * Start reports targets without a usable axis once, and Update makes the same check each frame and
 * skips them. Both rely on AxisNamed returning the zero vector for a name it does not know.
 */
#include "game/cameras/ObjectRotate.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

// The unit axis named "X", "Y" or "Z"; zero for anything else.
Engine::Vector3 AxisNamed(const std::string& name) {
    // The match is exact, so "x" in lower case counts as no axis.
    if (name == "X") return Engine::Vector3::right;
    if (name == "Y") return Engine::Vector3::up;
    if (name == "Z") return Engine::Vector3::forward;
    return Engine::Vector3::zero;
}

}  // namespace

void ObjectRotate::Start() {
    for (size_t i = 0; i < Targets.size(); ++i)
        if (i >= AxisXYZ.size() || AxisNamed(AxisXYZ[i]) == Engine::Vector3::zero)
            Engine::Debug::LogWarning("ObjectRotate on '" + name() + "': target " + std::to_string(i) +
                                      " has no axis X, Y or Z and stays still");
}

void ObjectRotate::Update() {
    for (size_t i = 0; i < Targets.size() && i < AxisXYZ.size(); ++i) {
        Engine::Transform* target = Targets[i].Get();
        const Engine::Vector3 axis = AxisNamed(AxisXYZ[i]);
        // Multiplying on the right turns the target about its own axis. Speed is not scaled by
        // frame time: 1 gives 60 degrees a second at 60 frames.
        if (target && axis != Engine::Vector3::zero)
            target->SetRotation(target->rotation() * Engine::Quaternion::AngleAxis(Speed, axis));
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
