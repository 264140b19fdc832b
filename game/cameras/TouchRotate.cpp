/*
 * Each physics step takes one source of motion, turns it into signed degrees and hands them to
 * Turn, which rotates car and platform alike. The first instance to wake becomes main(), and
 * others remove themselves in Start.
 */
#include "game/cameras/TouchRotate.h"

#include "engine/input/Input.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

using Engine::Vector3;

Engine::Transform* ShownCar() { return TouchRotate::shownCar ? TouchRotate::shownCar() : nullptr; }

float SignOf(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }

}  // namespace

void TouchRotate::Awake() {
    if (!main_) main_ = this;
}

void TouchRotate::Start() {
    if (main_.Get() != this) Engine::Object::Destroy(this);
}

// A single finger resting still also holds back autorotation, because its branch is taken before
// the phase is checked.
void TouchRotate::FixedUpdate() {
    if (type == Touch && Engine::Input::touchCount() == 1)
        TouchTurn();
    else if (type == Mouse && (Engine::Input::GetMouseButtonDown(0) || Engine::Input::GetMouseButton(0)))
        MouseTurn();
    else if ((type == Touch || type == Mouse) && autorotation)
        Turn(AutoSpeed);
}

void TouchRotate::TouchTurn() {
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase != Engine::TouchPhase::Moved || !ShownCar()) return;
    if (axis == Yaw) Turn(-touch.deltaPosition.x * TouchSpeed);
    else if (axis == Pitch) Turn(-touch.deltaPosition.y * TouchSpeed);
}

void TouchRotate::MouseTurn() {
    const Vector3 at = Engine::Input::mousePosition();
    // The press only records where the drag starts; otherwise the distance from the last drag's
    // end would turn the car at once.
    if (Engine::Input::GetMouseButtonDown(0)) {
        lastPos = at;
        return;
    }
    const Vector3 moved = at - lastPos;
    // Up turns forward about X; left turns right about Y.
    const float sign = axis == Pitch ? SignOf(moved.y) : axis == Yaw ? -SignOf(moved.x) : 0.0f;
    // The whole drag length counts, and the axis gives just the sign: 3 right and 4 up with Yaw is
    // 5 × -1 × 0.5 = -2.5 degrees.
    Turn(moved.magnitude() * sign * TouchSpeed);
    lastPos = at;
}

void TouchRotate::Turn(float degrees) {
    if (axis != Pitch && axis != Yaw) return;
    const Vector3 about = axis == Pitch ? Vector3(degrees, 0.0f, 0.0f) : Vector3(0.0f, degrees, 0.0f);
    for (Engine::Transform* t : {ShownCar(), platform.Get()})
        if (t) t->Rotate(about, true);
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
