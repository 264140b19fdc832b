#include "game/cameras/VeltraCameraOrbit.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {
// Mouse axis units to degrees, per unit of speed.
constexpr float kMouseScale = 0.02f;
}  // namespace

void VeltraCameraOrbit::Start() {
    const Engine::Vector3 angles = transform()->eulerAngles();
    x = angles.y;
    // Signed, so a camera looking a little up starts a little up rather than at the top limit.
    y = Engine::Mathf::DeltaAngle(0.0f, angles.x);
    if (auto* body = gameObject()->GetComponent<Engine::Rigidbody>())
        body->SetConstraints(body->constraints() | Engine::FreezeRotation);
}

void VeltraCameraOrbit::LateUpdate() {
    const Engine::Transform* around = target.Get();
    if (!around) return;
    x += Engine::Input::GetAxis("Mouse X") * xSpeed * kMouseScale;
    y -= Engine::Input::GetAxis("Mouse Y") * ySpeed * kMouseScale;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(y, x, 0.0f);
    transform()->SetPositionAndRotation(rotation * Engine::Vector3(0.0f, 0.0f, -distance) + around->position(), rotation);
}

float VeltraCameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Engine::Mathf::Clamp(angle, min, max);
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
