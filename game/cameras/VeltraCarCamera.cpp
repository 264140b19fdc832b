#include "game/cameras/VeltraCarCamera.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/runtime/Time.h"
#include "game/match/GameInit.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

using Engine::Mathf::Clamp;
using Engine::Mathf::Lerp;
using Engine::Vector3;

// Car speeds in the game's unit (m/s × 3).
constexpr float kSpeedUnit = 3.0f;
// Backing up faster than this (game unit) turns the camera round to the car's front.
constexpr float kReverseTurnSpeed = -2.0f;
// The game-unit speed at which the field of view is widest.
constexpr float kWidestFovSpeed = 150.0f;
constexpr float kSidewaysLean = 35.0f;
// The damping step off normal speed: a fixed step per frame, so the camera moves while paused.
constexpr float kStillStep = 0.01f;

const Vector3 kDriftTrack{3.0f, 1.0f, -3.0f};
const Vector3 kDriftSide{1.0f, 0.0f, 0.0f};

// Metres from the arena's centre to the car; 0 without an arena centre.
float DistanceFromMapCenter(const Engine::Transform& car) {
    const Match::GameInit* game = Match::GameInit::instance();
    if (!game || !game->mapCenter) return 0.0f;
    return Vector3::Distance(game->mapCenter->transform()->position(), car.position());
}

}  // namespace

void VeltraCarCamera::Start() {
    if (instance() == this) Init();
}

void VeltraCarCamera::Init() {
    MB = gameObject()->GetComponent<Engine::MotionBlur>();
    mainCamera = gameObject()->GetComponent<Engine::Camera>();
    deltaTime = Engine::Time::deltaTime();
}

void VeltraCarCamera::LateUpdate() { CameraFolow(); }

void VeltraCarCamera::CameraFolow() {
    Engine::Transform* car = playerTransform.Get();
    Engine::Rigidbody* body = playerRigidbody.Get();
    if (!car || !body) return;
    Engine::Transform& self = *transform();
    const Vector3 velocity = body->velocity();
    const Vector3 localVelocity = car->InverseTransformDirection(velocity);

    float wantedYaw = car->eulerAngles().y;
    if (localVelocity.z * kSpeedUnit < kReverseTurnSpeed) wantedYaw += 180.0f;
    const float wantedHeight = car->position().y + height;

    const float step = Engine::Time::timeScale() == 1.0f ? Engine::Time::deltaTime() : kStillStep;
    deltaTime = step;
    const float yaw = Engine::Mathf::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * step);
    const float newHeight = Lerp(self.position().y, wantedHeight, heightDamping * deltaTime);

    switch (cameraPosition) {
        case CameraPosition::FOLLOW_TARGET: {
            deltaTime = Engine::Time::deltaTime();
            // A yaw alone: Euler(0, yaw, 0) to the bit, for one sine and cosine instead of three.
            Vector3 position = car->position() - Engine::Quaternion::AngleAxis(yaw, Vector3::up) * Vector3::forward * distance;
            position.y = newHeight + defaultHeight;
            self.SetPosition(position);
            break;
        }
        case CameraPosition::SLOW_MOTION:
            SlowMotionCamera(*car, Lerp(0.05f, 0.001f, DistanceFromMapCenter(*car) / 100.0f), 12.0f, height, kDriftTrack,
                             kDriftSide);
            break;
        case CameraPosition::GAME_PAUSED:
            SlowMotionCamera(*car, 0.01f, 20.0f, height, kDriftTrack, kDriftSide);
            break;
    }

    self.LookAt(car->position() + Vector3::up * heightOffset);
    tiltAngle = Lerp(tiltAngle, Clamp(-localVelocity.x, -kSidewaysLean, kSidewaysLean), 2.0f * Engine::Time::deltaTime());
    const Vector3 look = self.eulerAngles();
    self.SetEulerAngles({look.x, look.y, Clamp(tiltAngle, -kRollLimit, kRollLimit)});

    if (Engine::Camera* camera = mainCamera.Get())
        camera->fieldOfView = Lerp(minimumFOV, maximumFOV, velocity.magnitude() * kSpeedUnit / kWidestFovSpeed);
}

void VeltraCarCamera::SlowMotionCamera(Engine::Transform& currentTarget, float slowMotionSpeed, float maxDist, float,
                                       Vector3 track, Vector3 sideAfterAchievMaxDist) {
    if (Vector3::Distance(transform()->position(), currentTarget.position()) > maxDist)
        track = sideAfterAchievMaxDist * track.x;
    transform()->Translate(track * slowMotionSpeed, true);
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
