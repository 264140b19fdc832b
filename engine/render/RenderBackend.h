#pragma once
// The interface between the frame builder and a graphics API. The null backend implements it
// with nothing; the GL backend draws.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/FrameData.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Window events are handled inside; the others go to sink.
    virtual void PumpEvents(const std::function<void(const SDL_Event&)>& sink) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // False for a backend that shows nothing: the renderer then builds no frames for it, except
    // when someone asks for their statistics.
    virtual bool DrawsFrames() const { return true; }
    virtual void BeginFrame() = 0;
    virtual void RenderCamera(const CameraFrame& frame) = 0;
    // Leaves the frame's surface bound for the GUI pass.
    virtual void FinishCameras() = 0;
    virtual void Present() = 0;
    // Whether the flare's probe point passed the depth test when last drawn for this camera
    // (true until known).
    virtual bool FlareVisible(uint64_t flareId, uint64_t cameraId) const = 0;
    // The last finished frame, bottom row first, RGBA8; false when there is nothing to read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    virtual std::string Describe() const = 0;
    virtual SDL_Window* sdlWindow() const = 0;
    virtual void* glContext() const = 0;
    virtual const char* glslVersionLine() const = 0;
};

}  // namespace Engine
