#pragma once
// The OpenGL 3.3 / OpenGL ES 3.0 backend. Cameras draw into an off-screen frame buffer the size
// of the window; the GUI pass draws into it too; Present copies it to the window. Screenshots
// read that buffer, so they look the same windowed and off-screen.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/GlPrograms.h"
#include "engine/render/GlQuadStream.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlScreenEffects.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

class GlBackend final : public RenderBackend {
public:
    // Throws std::runtime_error (with the reason) when the window or context cannot be made.
    explicit GlBackend(const RenderOptions& options);
    ~GlBackend() override;

    void PumpEvents(const std::function<void(const SDL_Event&)>& sink) override;
    int width() const override { return window_.width(); }
    int height() const override { return window_.height(); }
    void BeginFrame() override;
    void RenderCamera(const CameraFrame& frame) override;
    void FinishCameras() override;
    void Present() override;
    bool FlareVisible(uint64_t flareId, uint64_t cameraId) const override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    std::string Describe() const override;
    SDL_Window* sdlWindow() const override { return window_.window(); }
    void* glContext() const override { return window_.context(); }
    const char* glslVersionLine() const override;

private:
    struct MaterialState;
    void ResizeSurface();
    void SetCameraUniforms(const GlProgram& program, const CameraFrame& frame);
    const GlProgram& Bind(const DrawItem& item, const CameraFrame& frame, MaterialState& state);
    void SetLights(const GlProgram& program, const DrawItem& item, const CameraFrame& frame);
    void DrawItems(const std::vector<DrawItem>& items, const CameraFrame& frame, bool blended);

    GlWindow window_;
    std::unique_ptr<GlPrograms> programs_;
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlShadowMap> shadowMap_;
    std::unique_ptr<GlQuadStream> particles_;
    std::unique_ptr<GlScreenEffects> effects_;
    GLuint surface_ = 0, surfaceColor_ = 0, surfaceDepth_ = 0;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    bool frameDrawn_ = false;
    // Which camera each program last received the per-camera uniforms for.
    uint64_t cameraSerial_ = 0;
    std::unordered_map<const GlProgram*, uint64_t> programSerials_;
    bool shadowActive_ = false;
};

}  // namespace Engine
