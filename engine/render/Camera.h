#pragma once
// A view into the world. Cameras draw in ascending depth, each into its viewport rectangle
// (normalised 0..1 of the screen or of its target texture), so a radar camera with a higher depth
// draws over the main view. Screen points are pixels from the bottom-left corner of the screen;
// their z is the distance in front of the camera. View space is left-handed, looking along +Z.
// The settings are plain fields; the matrices and conversions follow them at once.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Component.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    const char* TypeName() const override { return "Camera"; }

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, metres
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    int cullingMask = ~0;  // bit n: layer n is drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Null: the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera" (the first one enabled), or null.
    static Camera* main();
    // Enabled cameras in active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The viewport in pixels of the screen or the target texture.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Pixels of whatever this camera draws into.
    void TargetSize(int& width, int& height) const;
};

}  // namespace Engine
