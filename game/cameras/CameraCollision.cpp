/*
 * Start hangs two markers under the focus: the wanted spot, at the camera's starting place, and
 * one at the focus that faces it. Each Update first lets the wheel slide the spot along the line
 * between them, then sweeps a sphere from the focus towards it and moves the camera to the spot or
 * short of the wall. As children of the focus, the markers follow its movement.
 */
#include "game/cameras/CameraCollision.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

using Engine::Vector3;

constexpr float kWallGap = 1.0f;      // metres kept between the camera and a wall
constexpr float kCatchUpSpeed = 5.0f;  // metres a second

Engine::Transform* Marker(const char* name, Engine::Transform& parent, const Vector3& position) {
    Engine::GameObject* marker = Engine::GameObject::Create(name);
    marker->transform()->SetParent(&parent, false);
    // A world position, set after parenting so that the parent's pose does not shift it.
    marker->transform()->SetPosition(position);
    return marker->transform();
}

}  // namespace

void CameraCollision::Start() {
    Engine::Transform* focus = transform()->parent();
    if (!focus) {
        Engine::Debug::LogWarning("CameraCollision on '" + name() + "' needs a parent to look at; switched off");
        SetEnabled(false);
        return;
    }
    focusPoint = focus;
    const Vector3 eye = transform()->position();
    camSpot = Marker("CameraSpot", *focus, eye);
    Engine::Transform* follow = Marker("CameraFollow", *focus, focus->position());
    // Its forward now points out to the camera; both the zoom and the sweep use that direction.
    follow->LookAt(eye);
    camFollow = follow;
    // Whole steps that fit between camera and focus: 6.5 metres with a zoomDistance of 2 gives 3.
    // The test keeps zero out of the division.
    maxZoomIn = zoomDistance > 0.0f ? static_cast<int>(Vector3::Distance(eye, focus->position()) / zoomDistance) : 0;
}

// One step a frame at most, however far the wheel turned. Each step moves one count between the
// two limits, so their sum stays the same.
void CameraCollision::Zoom(float wheel) {
    if (!canScroll) return;
    const Vector3 out = camFollow->forward() * zoomDistance;
    if (wheel > 0.0f && maxZoomIn > 0) {
        camSpot->SetPosition(camSpot->position() - out);
        ++maxZoomOut, --maxZoomIn;
    } else if (wheel < 0.0f && maxZoomOut > 0) {
        camSpot->SetPosition(camSpot->position() + out);
        --maxZoomOut, ++maxZoomIn;
    }
}

void CameraCollision::Update() {
    const Engine::Transform* follow = camFollow.Get();
    const Engine::Transform* spot = camSpot.Get();
    if (!follow || !spot) return;
    Zoom(Engine::Input::GetAxis("Mouse ScrollWheel"));

    Engine::Transform& self = *transform();
    const Vector3 from = follow->position();
    const Vector3 forward = follow->forward();
    const float reach = Vector3::Distance(from, spot->position());
    const float step = kCatchUpSpeed * Engine::Time::deltaTime();
    if (!Engine::Physics::SphereCast(from, detectionRadius, forward, hit, reach, kWallLayers)) {
        self.SetPosition(Vector3::MoveTowards(self.position(), spot->position(), step));
        return;
    }
    // A wall point 4 metres straight ahead gives a place 3 metres out.
    const Vector3 clear = hit.point - forward * kWallGap;
    const float cameraDistance = Vector3::Distance(from, self.position());
    // A wall nearer than the camera moves it at once, since easing would leave it behind the wall
    // for some frames.
    if (hit.distance < cameraDistance)
        self.SetPosition(cameraDistance <= kWallGap ? from : clear);
    else
        self.SetPosition(Vector3::MoveTowards(self.position(), clear, step));
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
