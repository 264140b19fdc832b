/*
 * Steps the object towards the current track point each frame, moves on to the next once close
 * enough, then turns it to the observed point.
 */
#include "game/cameras/CamTransform.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {
constexpr float kReached = 0.3f;  // metres
// A speed of 5000 gives 0.1 metres a frame, whatever the frame's length.
constexpr float kSpeedScale = 1.0f / 50000.0f;
}  // namespace

void CamTransform::Update() {
    if (!isMoving) return;
    Engine::Transform& self = *transform();
    // Wrapping to the first point takes one frame without movement.
    if (i < 0 || i >= static_cast<int>(trackPoints.size())) {
        i = 0;
    } else if (const Engine::Transform* point = trackPoints[static_cast<size_t>(i)].Get()) {
        if (Engine::Vector3::Distance(self.position(), point->position()) > kReached)
            self.SetPosition(Engine::Vector3::MoveTowards(self.position(), point->position(), speed * kSpeedScale));
        else
            ++i;
    } else {
        ++i;  // a removed point is passed over
    }
    if (const Engine::Transform* look = observPoint.Get()) self.LookAt(look->position());
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
