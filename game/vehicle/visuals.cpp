// The controller's visible side: wheel models on the ground, spinning and steering; camber; the
// leaning chassis and the centre of mass; head, brake and reverse lights; the dashboard needles;
// and the authoring action that builds wheel colliders from the wheel models.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/effects/VeltraWheelSkidmarks.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/vehicle/VeltraDashboardInputs.h"
#include "game/vehicle/WheelColliderRules.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::Mathf::Clamp;
using Engine::Mathf::Lerp;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Where a wheel model goes for its collider: on the ground, or hanging at full travel. False when
// the wheel stands on a car (the model then stays where it is). The ground is the one the wheel
// collider's own suspension ray found in the last physics step: the same ray down from the
// wheel centre, suspension distance + radius long, without the car's own colliders; casting it
// again cost a fifth of a derby step. rotation is the wheel collider's world rotation.
bool WheelModelPosition(const Engine::WheelCollider& wheel, const Quaternion& rotation, float scaleY, bool ignoreCars,
                        Vector3& position) {
    // The wheel's own up axis, not the world's, so the model stays in line with the suspension on
    // a tilted car.
    const Vector3 up = rotation * Vector3::up;
    Engine::WheelHit hit;
    if (wheel.GetGroundHit(hit)) {
        if (ignoreCars && hit.collider && hit.collider->gameObject()->layer() == Engine::Layers::Vehicle) return false;
        // The contact point is at the tyre's bottom, so the model's centre goes one scaled radius
        // above it: radius 0.4 at scale 1 lifts it 0.4.
        position = hit.point + up * (wheel.radius * scaleY);
    } else {
        // In the air there is no contact, so the centre drops by the full suspension distance.
        position = wheel.transform()->TransformPoint(wheel.center) - up * (wheel.suspensionDistance * scaleY);
    }
    return true;
}

}  // namespace

void VeltraCarControllerV2::WheelAlign() {
    // All four main colliders are required; without one, the extra wheels and the steering wheel
    // aren't posed either.
    if (!FrontLeftWheelCollider || !FrontRightWheelCollider || !RearLeftWheelCollider || !RearRightWheelCollider) return;
    const float scaleY = transform()->localScale().y;
    const float dt = Engine::Time::deltaTime();
    // Pairs each collider with its model. spin points at the car's own field, so the angle added
    // in the loop carries over to the next call.
    struct Wheel {
        Engine::WheelCollider* collider;
        Engine::Transform* model;
        float* spin;
        bool front;
    };
    const Wheel wheels[] = {{FrontLeftWheelCollider.Get(), FrontLeftWheelTransform.Get(), &_rotationValueFL, true},
                            {FrontRightWheelCollider.Get(), FrontRightWheelTransform.Get(), &_rotationValueFR, true},
                            {RearLeftWheelCollider.Get(), RearLeftWheelTransform.Get(), &_rotationValueRL, false},
                            {RearRightWheelCollider.Get(), RearRightWheelTransform.Get(), &_rotationValueRR, false}};
    for (const Wheel& w : wheels) {
        if (!w.model) continue;
        const Quaternion rotation = w.collider->transform()->rotation();
        Vector3 position;
        // On false, position was never set, so it must not be used. The model still gets its
        // rotation below.
        if (WheelModelPosition(*w.collider, rotation, scaleY, true, position)) w.model->SetPosition(position);
        // Front wheels add their spin before they are posed, rear wheels after. The roll is the
        // z component of the collider's quaternion read as degrees, as the wheel poses are defined.
        if (w.front) *w.spin += w.collider->rpm() * 6.0f * dt;
        // Spin turns about x, steering about y. Rear wheels get no steering angle, whatever their
        // collider holds.
        w.model->SetRotation(rotation * Quaternion::Euler(*w.spin, w.front ? w.collider->steerAngle : 0.0f, rotation.z));
        // One turn per minute is 360 / 60 = 6 degrees per second: 300 rpm over 0.02 s adds 36
        // degrees.
        if (!w.front) *w.spin += w.collider->rpm() * 6.0f * dt;
    }

    for (size_t i = 0; i < ExtraRearWheelsCollider.size() && i < ExtraRearWheelsTransform.size(); ++i) {
        Engine::WheelCollider* collider = ExtraRearWheelsCollider[i].Get();
        Engine::Transform* model = ExtraRearWheelsTransform[i].Get();
        // Collider, model and spin value belong together by index; an entry with any of them
        // missing is skipped.
        if (!collider || !model || i >= rotationValueExtra.size()) continue;
        const Quaternion rotation = collider->transform()->rotation();
        Vector3 position;
        // Because cars are not ignored here, the call can't return false and position is set, so
        // its result needs no test.
        WheelModelPosition(*collider, rotation, scaleY, false, position);
        model->SetPosition(position);
        model->SetRotation(rotation * Quaternion::Euler(rotationValueExtra[i], 0.0f, rotation.z));
        rotationValueExtra[i] += collider->rpm() * 6.0f * dt;
    }

    // The driver's wheel turns six times as far as the front wheels, the other way about z: 30
    // degrees of steering give −180. The collider was tested at the top.
    if (SteeringWheel)
        SteeringWheel->SetRotation(transform()->rotation() * Quaternion::Euler(20.0f, 0.0f, -6.0f * FrontLeftWheelCollider->steerAngle));
}

// Tips the wheels by their load. WheelAlign starts from the colliders' rotation, so the wheel
// models show the camber as well.
void VeltraCarControllerV2::WheelCamber() {
    auto camber = [](Engine::WheelCollider* wheel, float side) {
        if (!wheel) return;
        Engine::WheelHit hit;
        wheel->GetGroundHit(hit);
        // No load gives −1 degree, a force of 4000 gives 0, and 8000 or more gives 1. side mirrors
        // this, so the left and right wheels lean opposite ways.
        const float c = Lerp(-1.0f, 1.0f, hit.force / 8000.0f);
        // A value that is not finite would spoil the wheel's rotation for good, since the next
        // call starts from it.
        if (!std::isfinite(c)) return;
        Engine::Transform& t = *wheel->transform();
        // Replaces the roll instead of adding to it, so repeated calls don't build up camber.
        t.SetLocalRotation(t.localRotation().WithEulerZ(side * c));
    };
    camber(FrontLeftWheelCollider.Get(), -1.0f);
    camber(FrontRightWheelCollider.Get(), 1.0f);
    camber(RearLeftWheelCollider.Get(), -1.0f);
    camber(RearRightWheelCollider.Get(), 1.0f);
}

void VeltraCarControllerV2::Chassis() {
    if (!rigid) return;
    const float dt = Engine::Time::deltaTime();
    if (COM) {
        // COM is placed in the car's local units, so its position is multiplied by the car's
        // scale: 0.3 at scale 2 becomes 0.6. It is read on each call, so moving COM takes effect
        // while driving.
        const Vector3 centre = Vector3::Scale(COM->localPosition(), transform()->localScale());
        if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z)) rigid->SetCenterOfMass(centre);
    }
    const Vector3 spin = rigid->angularVelocity();
    // Each call covers dt × 3 of the gap, 6% at 0.02 s, so the body leans gradually. The clamp
    // holds it within 3 degrees either way.
    verticalLean = Clamp(Lerp(verticalLean, spin.x * chassisVerticalLean, dt * 3.0f), -3.0f, 3.0f);

    float slip = 0.0f;
    // Stays 0 if the wheel is missing or off the ground. Just its sign matters below.
    if (Engine::WheelHit hit; RearRightWheelCollider && RearRightWheelCollider->GetGroundHit(hit)) slip = Clamp(hit.sidewaysSlip, -1.0f, 1.0f);
    const float yaw = transform()->InverseTransformDirection(spin).y;
    const bool forward = transform()->InverseTransformDirection(rigid->velocity()).z >= 0.0f;
    // Driving forward, or standing still, the lean follows the turn. In reverse the rear wheel's
    // slip picks the side: a yaw of 0.5 with slip 0.2 gives −0.5, and with slip 0 or less +0.5.
    const float target = forward ? yaw : (slip > 0.0f ? -1.0f : 1.0f) * std::abs(yaw);
    horizontalLean = Clamp(Lerp(horizontalLean, target * chassisHorizontalLean, dt * 3.0f), -3.0f, 3.0f);

    // Keeps a broken value out of the chassis' transform.
    if (!std::isfinite(verticalLean) || !std::isfinite(horizontalLean)) return;
    chassis->SetLocalRotation(Quaternion::Euler(verticalLean, chassis->localRotation().y + spin.z, horizontalLean));
}

void VeltraCarControllerV2::Lights() {
    // Brightness comes from negative input alone: −0.5 gives 1, −1 gives 2, and throttle gives 0.
    const float level = Clamp(motorInput * -2.0f, 0.0f, 5.0f);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::L)) headLightsOn = !headLightsOn;
    // Negative input means braking or reversing, so the same level goes to the brake lights or,
    // while reversing, to the reverse lights.
    for (auto& light : brakeLights)
        if (light) light->intensity = reversing ? 0.0f : level;
    for (auto& light : headLights)
        if (light) light->SetEnabled(headLightsOn);
    // Unlike the brake lights, these fade out after reversing instead of switching off at once.
    for (auto& light : reverseLights)
        if (light) light->intensity = reversing ? level : Lerp(light->intensity, 0.0f, Engine::Time::deltaTime() * 5.0f);
}

// Lets DashboardGUI pass both kinds of needle and move the one in use; it may be null.
Engine::Transform* VeltraCarControllerV2::NeedleOf(Engine::Transform* ui, Engine::Transform* altUi) const {
    return _dashboardType == DashboardType::AltUIDashboard ? altUi : ui;
}

void VeltraCarControllerV2::HookUpDashboard() {
    UIInputs = Engine::World::Get().FindObjectOfType<VeltraDashboardInputs>();
    if (!UIInputs) return;  // DashboardGUI reports it when it is asked to drive the needles
    // Has to come before the needle fields are read below.
    UIInputs->GetNeedles();
    if (_dashboardType == DashboardType::AltUIDashboard) {
        // This dashboard's needles are components, so their transforms are taken; a missing one
        // becomes null, and DashboardGUI then leaves it alone.
        RPMNeedleAltUI = UIInputs->RPMNeedleAltUI ? UIInputs->RPMNeedleAltUI->transform() : nullptr;
        KMHNeedleAltUI = UIInputs->KMHNeedleAltUI ? UIInputs->KMHNeedleAltUI->transform() : nullptr;
    } else {
        RPMNeedle = UIInputs->RPMNeedleUI;
        KMHNeedle = UIInputs->KMHNeedleUI;
    }
}

void VeltraCarControllerV2::DashboardGUI() {
    if (!UIInputs) {
        Engine::Debug::LogError("VeltraDashboardInputs is missing from the HUD: the dashboard of '" + gameObject()->name() +
                                "' is switched off");
        // Clearing the flag lets a caller that tests it stop asking, so the error isn't logged
        // again and again.
        dashBoard = false;
        return;
    }
    UIInputs->RPM = engineRPM;
    UIInputs->KMH = speed;
    // The slack of 10 rpm keeps a car that barely rolls back in its gear: −5 rpm in gear 2 shows
    // 2, −40 shows −1. Without a front left wheel it is also −1.
    UIInputs->Gear = FrontLeftWheelCollider && FrontLeftWheelCollider->rpm() > -10.0f ? static_cast<float>(currentGear) : -1.0f;

    // With revs from 1000 to 7000, the needle leaves its minimum at about 667 rpm and is halfway
    // at about 4667.
    RPMNeedleRotation =
        Lerp(minimumRPMNeedleAngle, maximumRPMNeedleAngle, (engineRPM - minEngineRPM / 1.5f) / (minEngineRPM + maxEngineRPM));
    KMHNeedleRotation = Lerp(minimumKMHNeedleAngle, maximumKMHNeedleAngle, speed / maxspeed);
    // The rev needle alone is smoothed; the speed needle follows its value directly.
    smoothedNeedleRotation = Lerp(smoothedNeedleRotation, RPMNeedleRotation, Engine::Time::deltaTime() * 5.0f);

    auto point = [](Engine::Transform* needle, float angle) {
        // Skips an absent needle, and an angle that is not finite, such as one from a maxspeed of
        // 0.
        if (!needle || !std::isfinite(angle)) return;
        needle->SetLocalRotation(needle->localRotation().WithEulerZ(angle));
    };
    // The roll is written with the opposite sign: a computed angle of 90 becomes −90.
    point(NeedleOf(RPMNeedle.Get(), RPMNeedleAltUI.Get()), -smoothedNeedleRotation);
    point(NeedleOf(KMHNeedle.Get(), KMHNeedleAltUI.Get()), -KMHNeedleRotation);
}

void VeltraCarControllerV2::CreateWheelColliders() {
    namespace Rules = WheelColliderRules;
    // The front left model stands for the whole set here; any other that is missing is skipped in
    // the loop below.
    if (!FrontLeftWheelTransform) {
        Engine::Debug::Log(
            "You haven't choose your Wheel Transforms. Please select all of your Wheel Transforms before creating Wheel Colliders. "
            "Script needs to know their positions, aye?");
        return;
    }
    // The car is turned to the world axes before the models are measured, and it keeps that
    // rotation afterwards.
    transform()->SetRotation(Quaternion::identity);
    Engine::GameObject* group = Engine::GameObject::Create(Rules::kGroupName);
    group->transform()->SetParent(transform(), false);
    // With no offset, turn or scale of its own, the group's local space is the car's, so colliders
    // placed in it need no conversion.
    group->transform()->SetLocalPosition(Vector3::zero);
    group->transform()->SetLocalRotation(Quaternion::identity);
    group->transform()->SetLocalScale(Vector3::one);

    for (Engine::Transform* model : {FrontLeftWheelTransform.Get(), FrontRightWheelTransform.Get(), RearLeftWheelTransform.Get(),
                                     RearRightWheelTransform.Get()})
        if (model) {
            Engine::WheelCollider* wheel = Rules::Build(*model, *group->transform(), *transform());
            // Each new wheel also gets its skid marks, tied to this car.
            wheel->gameObject()->AddComponent<VeltraWheelSkidmarks>()->vehicle = this;
        }
    group->SetLayer(Engine::Layers::Wheel);

    const auto wheels = gameObject()->GetComponentsInChildren<Engine::WheelCollider>(true);
    // Slots are filled by position, so this order must match the order in which the wheels were
    // built: front left, front right, rear left, rear right.
    Engine::Ref<Engine::WheelCollider>* slots[] = {&FrontLeftWheelCollider, &FrontRightWheelCollider, &RearLeftWheelCollider,
                                                    &RearRightWheelCollider};
    // With fewer than four colliders, the remaining slots keep what they had.
    for (size_t i = 0; i < 4 && i < wheels.size(); ++i) slots[i]->Reset(wheels[i]);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
