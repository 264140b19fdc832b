#include "game/cameras/CameraMove.h"

#include "engine/core/Mathf.h"
#include "engine/render/Light.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

using Engine::Vector3;

constexpr float kPositionArrived = 0.01f;

// The share of the gap closed per frame; a speed up to 1 closes it at once.
float Share(float speed) { return speed > 1.0f ? 1.0f / speed : 1.0f; }

// One easing step of the position; it snaps onto goal within kPositionArrived on every axis.
void StepPosition(Engine::Transform& t, const Vector3& goal, float speed) {
    const Vector3 at = t.position();
    if (at == goal) return;
    Vector3 next = at + (goal - at) * Share(speed);
    const Vector3 gap = goal - next;
    if (std::fabs(gap.x) < kPositionArrived && std::fabs(gap.y) < kPositionArrived && std::fabs(gap.z) < kPositionArrived)
        next = goal;
    t.SetPosition(next);
}

// Within this many degrees on every axis two rotations count as the same.
constexpr float kSameAngles = 1e-3f;

bool SameAngles(const Vector3& a, const Vector3& b, float tolerance) {
    return std::fabs(Engine::Mathf::DeltaAngle(a.x, b.x)) < tolerance && std::fabs(Engine::Mathf::DeltaAngle(a.y, b.y)) < tolerance &&
           std::fabs(Engine::Mathf::DeltaAngle(a.z, b.z)) < tolerance;
}

// One turning step: every Euler angle grows (never shrinks, wrapping at 360) by its share of the
// gap. True once within `arrived` degrees on every axis.
bool StepAngles(Vector3& angles, const Vector3& wanted, float speed, float arrived) {
    float* axes[] = {&angles.x, &angles.y, &angles.z};
    const float goals[] = {wanted.x, wanted.y, wanted.z};
    for (int i = 0; i < 3; ++i)
        *axes[i] = Engine::Mathf::Repeat(*axes[i] + std::fabs(*axes[i] - goals[i]) * Share(speed), 360.0f);
    return SameAngles(angles, wanted, arrived);
}

}  // namespace

void CameraMove::Start() {
    n = 0;
    Lights = Lightings;
}

void CameraMove::Update() {
    if (OneTarget)
        FlyToOneTarget();
    else
        FlyAlongTargets();
}

bool CameraMove::Turn(const Engine::Transform& goal, float arrived) {
    // The angles are kept between frames: read back from the rotation they would drift and stall.
    if (!keptAngles_ || !(transform()->rotation() == Engine::Quaternion::Euler(angles_))) angles_ = transform()->eulerAngles();
    keptAngles_ = true;
    const Vector3 wanted = goal.eulerAngles();
    if (!StepAngles(angles_, wanted, speedRot, arrived)) {
        transform()->SetEulerAngles(angles_);
        return false;
    }
    angles_ = wanted;
    transform()->SetRotation(goal.rotation());
    return true;
}

bool CameraMove::Facing(const Engine::Transform& goal) const {
    return SameAngles(transform()->eulerAngles(), goal.eulerAngles(), kSameAngles);
}

void CameraMove::FlyToOneTarget() {
    const Engine::Transform* goal = Target.Get();
    if (!goal) return;
    StepPosition(*transform(), goal->position(), speedPos);
    if (!Facing(*goal) && Turn(*goal, 0.01f)) LightsOff();
}

void CameraMove::FlyAlongTargets() {
    WorkTargets = Targets;
    if (WorkTargets.empty() || !startMoving) return;
    if (n < 0 || n >= static_cast<int>(WorkTargets.size())) n = 0;  // the list shrank under us
    const Engine::Transform* goal = WorkTargets[static_cast<size_t>(n)].Get();
    if (!goal) return;
    StepPosition(*transform(), goal->position(), speedPos);
    // A target already faced counts as reached, or the flight would stall there.
    if (!Facing(*goal) && !Turn(*goal, 0.1f)) return;
    if (n + 1 < static_cast<int>(WorkTargets.size())) {
        ++n;
        return;
    }
    startMoving = false;
    LightsOff();
}

void CameraMove::LightsOff() {
    for (const auto& object : Lights)
        if (object)
            if (auto* light = object->GetComponent<Engine::Light>()) light->SetEnabled(false);
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
