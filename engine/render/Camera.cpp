/*
 * Answers where a camera looks and converts points between world, viewport and screen. Nothing is
 * cached: each call derives its result from the transform, the plain fields and the current target
 * size. Screen conversions go through viewport space, and pixelRect and aspect feed the rest, so a
 * change to the clamping there reaches the projection and the rays too. Enabled cameras sit in one
 * registry that main and allCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/GameObject.h"

namespace Engine {
namespace {
ComponentRegistry<Camera>& Cameras() {
    static ComponentRegistry<Camera> registry;
    return registry;
}
}  // namespace

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

Camera* Camera::main() {
    for (Camera* camera : Cameras().items())
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

// This is the live registry, not a copy: enabling or disabling a camera while looping over it
// changes the vector underfoot.
const std::vector<Camera*>& Camera::allCameras() { return Cameras().items(); }

void Camera::TargetSize(int& width, int& height) const {
    if (targetTexture) {
        width = targetTexture->width(), height = targetTexture->height();
    } else {
        width = RenderSystem::ScreenWidth(), height = RenderSystem::ScreenHeight();
    }
}

Rect Camera::pixelRect() const {
    int width = 0, height = 0;
    TargetSize(width, height);
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // Both edges are clamped, not the width: x = 0.75 with width 0.5 on an 800 pixel target ends
    // at 1, giving pixels 600 to 800. The max below turns a negative width into an empty
    // rectangle.
    const float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMaxRect(x0 * width, y0 * height, std::max(x0, x1) * width, std::max(y0, y1) * height);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport reports 1, which keeps a zero or infinite ratio out of the projection.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Scale is fixed at one, so a scaled camera object does not stretch the view.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    const float nearClip = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty or reversed, even when far is set below near.
    const float farClip = std::max(farClipPlane, nearClip + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClip, farClip);
    }
    return Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-2f, 179.0f), aspect(), nearClip, farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // Behind a perspective camera w is negative, which mirrors x and y, as game code expects.
    const float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    // z is the distance along the view axis, not clip depth, so ViewportToWorldPoint can take the
    // result back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    const Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& p) const {
    const float ndcX = p.x * 2.0f - 1.0f, ndcY = p.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic) {
        view = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, p.z};
    } else {
        // Half the view height at distance 1; it grows with p.z. With 60 degrees and p.z = 10 the
        // top edge lies about 5.77 above the axis.
        const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        view = {ndcX * halfHeight * aspect() * p.z, ndcY * halfHeight * p.z, p.z};
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& p) const {
    const Vector3 nearPoint = ViewportToWorldPoint({p.x, p.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform()->forward()};
    // A perspective ray starts on the near plane and points away from the eye; orthographic rays
    // are all parallel to forward.
    return {nearPoint, nearPoint - transform()->position()};
}

Ray Camera::ScreenPointToRay(const Vector3& position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

}  // namespace Engine
