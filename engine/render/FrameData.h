#pragma once
// What the frame builder hands a backend for one camera: everything resolved (placeholders,
// lights per object, sort order, shadow fit, particle quads, flare sprites), so a backend only
// submits it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

constexpr int kMaxPixelLights = 8;
constexpr int kMaxVertexLights = 4;

struct FrameLight {
    LightType type = LightType::Directional;
    Vector3 position;
    Vector3 direction;  // where the light travels
    Color color;        // × intensity
    float range = 10.0f;
    float spotCosOuter = -1.0f;
    float spotCosInner = -1.0f;
};

// Indices into CameraFrame::lights.
struct LightPick {
    std::array<uint8_t, kMaxPixelLights> pixel{};
    std::array<uint8_t, kMaxVertexLights> vertex{};
    uint8_t pixelCount = 0;
    uint8_t vertexCount = 0;
};

struct ParticleVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
};

struct DrawItem {
    const Mesh* mesh = nullptr;  // null: quads from CameraFrame::particleVertices
    int subMesh = 0;
    int firstParticleVertex = 0;
    int particleVertexCount = 0;
    const Material* material = nullptr;
    const Texture* texture = nullptr;  // resolved: white, the placeholder or the material's
    Matrix4x4 model;
    float viewDepth = 0.0f;
    bool receiveShadows = true;
    LightPick lights;
};

constexpr int kMaxShadowCascades = 2;

// One depth map of the sun: the near cascade covers the view's first metres densely, the next
// the rest of the shadow distance.
struct ShadowCascade {
    Matrix4x4 lightViewProjection;  // world → the map's clip space, for drawing the casters
    Matrix4x4 sampling;             // world → map coordinates 0..1 and depth less the bias, for receivers
    float texelWorldSize = 0.0f;
    std::vector<DrawItem> casters;
};

struct ShadowFrame {
    bool enabled = false;
    int lightIndex = -1;
    int resolution = 0;
    int cascadeCount = 0;
    std::array<ShadowCascade, kMaxShadowCascades> cascades;
    // How far out the near cascade's map (0 centre .. 1 edge) receivers start blending into the next.
    float blendStart = 1.0f;
    float distance = 0.0f;  // metres from the eye where the shadows have faded out
    bool soft = false;
    float strength = 1.0f;
    bool HasCasters() const {
        for (int i = 0; i < cascadeCount; ++i)
            if (!cascades[static_cast<size_t>(i)].casters.empty()) return true;
        return false;
    }
};

struct FlareSprite {
    Vector2 centerNdc;
    Vector2 halfSizeNdc;
    Color color;
};

struct FlareFrame {
    uint64_t id = 0;
    Vector3 probeWorld;  // the point whose visibility is tested against the depth buffer
    std::vector<FlareSprite> sprites;
};

struct SkyFrame {
    Sky sky;
    Vector3 sunDirection = Vector3::up;  // towards the sun
    bool hasSun = false;
};

struct FogFrame {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color;
    float start = 0.0f, end = 300.0f, density = 0.01f;
};

struct CameraFrame {
    uint64_t cameraId = 0;
    const RenderTexture* target = nullptr;  // null: the screen
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    Matrix4x4 view, projection, viewProjection;
    Vector3 position;
    Color ambient;
    FogFrame fog;
    SkyFrame sky;
    std::vector<FrameLight> lights;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;  // back to front
    std::vector<ParticleVertex> particleVertices;
    ShadowFrame shadow;
    std::vector<FlareFrame> flares;
    float motionBlur = 0.0f;  // 0: off
};

}  // namespace Engine
