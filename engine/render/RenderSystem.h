#pragma once
// The renderer as a part of the frame: it pumps the window's events (before input), draws every
// enabled camera (after the late hooks), leaves the frame's surface bound for the GUI pass and
// presents it at the end of the frame. Game code never needs to know which backend runs.
//
// Screenshots include the GUI. CaptureScreenshot writes the last finished frame at once (call it
// between frames); RequestScreenshot writes the current frame when it ends (bind it to F12).
// The null backend draws nothing and so takes no screenshots (they log a warning and fail).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderOptions.h"
#include "engine/render/RenderStats.h"
#include "engine/runtime/Runtime.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

class RenderBackend;
class FrameBuilder;

class RenderSystem final : public EngineSystem {
public:
    // Starts the backend and joins the runtime's frame; leaves it again when destroyed. Throws
    // std::runtime_error with the reason (and what to do instead) when the window or the GL
    // context cannot be made.
    static std::unique_ptr<RenderSystem> Install(Runtime& runtime, RenderOptions options = {});
    static RenderSystem* Get();
    // Whether a window can open here; why says what is missing and suggests --headless.
    static bool CanOpenWindow(std::string* why = nullptr);

    // The drawing surface in pixels (1280×720 when no renderer is installed).
    static int ScreenWidth();
    static int ScreenHeight();

    ~RenderSystem() override;

    bool CaptureScreenshot(const std::filesystem::path& path);
    // Empty path: "screenshots/ironhowl-<frame>.png" under the data folder.
    void RequestScreenshot(std::filesystem::path path = {});
    // Receives every SDL event that is not a window event (keys, mouse, touch, controllers).
    void SetEventSink(std::function<void(const SDL_Event&)> sink);

    // What the last frame cost. A backend that draws nothing gets no frames built while the game
    // runs; this builds and counts one from the scene as it is now.
    const RenderStats& stats();
    RenderBackendKind backendKind() const { return options_.backend; }
    // The GL renderer and version, or "null".
    std::string Describe() const;
    // For the GUI backend: the SDL window and GL context (null with the null backend) and the
    // GLSL version line its shaders need.
    SDL_Window* sdlWindow() const;
    void* glContext() const;
    const char* glslVersionLine() const;

    void PollInput() override;
    void Render() override;
    void EndFrame() override;

private:
    RenderSystem(Runtime& runtime, RenderOptions options, std::unique_ptr<RenderBackend> backend);
    std::filesystem::path DefaultScreenshotPath() const;

    Runtime* runtime_;
    RenderOptions options_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<FrameBuilder> builder_;
    std::function<void(const SDL_Event&)> eventSink_;
    std::vector<std::filesystem::path> pendingScreenshots_;
    RenderStats stats_;
};

}  // namespace Engine
