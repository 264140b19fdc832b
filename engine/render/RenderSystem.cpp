/*
 * Ties a drawing backend to the runtime's frame and keeps the one installed renderer reachable
 * through a global pointer. Install picks the backend, and the constructor publishes the pointer,
 * the screen size and the frame hooks. Within a frame, PollInput passes events to the sink, Render
 * builds the draw work into the stats, and EndFrame writes queued screenshots before presenting.
 */
#include "engine/render/RenderSystem.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/NullBackend.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

RenderSystem* g_system = nullptr;

}  // namespace

std::unique_ptr<RenderSystem> RenderSystem::Install(Runtime& runtime, RenderOptions options) {
    // Checked before a backend is made, so a second call throws without opening another window.
    if (g_system) throw std::logic_error("only one RenderSystem may be installed at a time");
    std::unique_ptr<RenderBackend> backend;
    if (options.backend == RenderBackendKind::OpenGL) backend = std::make_unique<GlBackend>(options);
    else backend = std::make_unique<NullBackend>(options.width, options.height);
    // The backend exists by now, so if making it throws, neither the global pointer nor the
    // runtime has been touched. The constructor is private, which rules out make_unique here.
    return std::unique_ptr<RenderSystem>(new RenderSystem(runtime, std::move(options), std::move(backend)));
}

// The builder holds on to the backend's reference, so backend_ must stay declared before builder_:
// members are made in that order and destroyed in reverse.
RenderSystem::RenderSystem(Runtime& runtime, RenderOptions options, std::unique_ptr<RenderBackend> backend)
    : runtime_(&runtime), options_(std::move(options)), backend_(std::move(backend)),
      builder_(std::make_unique<FrameBuilder>(*backend_)) {
    g_system = this;
    Screen::SetSize(backend_->width(), backend_->height());
    runtime_->AddSystem(this);
    Debug::Log("renderer: " + backend_->Describe() + ", " + std::to_string(backend_->width()) + "x" +
               std::to_string(backend_->height()));
}

RenderSystem::~RenderSystem() {
    // The runtime may already be gone when the renderer outlives it.
    if (Runtime::Current() == runtime_) runtime_->RemoveSystem(this);
    // Lets a later Install succeed.
    g_system = nullptr;
}

RenderSystem* RenderSystem::Get() { return g_system; }

bool RenderSystem::CanOpenWindow(std::string* why) { return GlWindow::CanOpen(why); }

int RenderSystem::ScreenWidth() { return Screen::width(); }
int RenderSystem::ScreenHeight() { return Screen::height(); }

void RenderSystem::SetEventSink(std::function<void(const SDL_Event&)> sink) { eventSink_ = std::move(sink); }

void RenderSystem::PollInput() { backend_->PumpEvents(eventSink_); }

void RenderSystem::Render() {
    Screen::SetSize(backend_->width(), backend_->height());  // follows window resizes
    if (backend_->DrawsFrames()) stats_ = builder_->RenderFrame();
}

const RenderStats& RenderSystem::stats() {
    // Render skips such a backend, so each call here builds a frame anew; with a drawing backend
    // the stored counts are returned.
    if (!backend_->DrawsFrames()) stats_ = builder_->RenderFrame();
    return stats_;
}

void RenderSystem::EndFrame() {
    // The exchange empties the queue first, so a failed capture is not tried again next frame.
    // Captures come before Present so that they read the frame that is ending.
    for (const auto& path : std::exchange(pendingScreenshots_, {})) CaptureScreenshot(path);
    backend_->Present();
}

bool RenderSystem::CaptureScreenshot(const std::filesystem::path& path) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!backend_->ReadPixels(rgba, width, height)) {
        Debug::LogWarning("screenshot '" + path.string() + "' not taken: the " + backend_->Describe() +
                          " renderer has no pixels (use the GL backend, e.g. with SDL_VIDEODRIVER=offscreen)");
        return false;
    }
    // Blending leaves partial alpha in the frame; a screenshot is what the screen shows: opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // Rows arrive with the bottom one first, as OpenGL reads them, hence this encoder.
    return WriteFileBytes(path, EncodePngBottomUp(rgba.data(), width, height));
}

void RenderSystem::RequestScreenshot(std::filesystem::path path) {
    // The default name is fixed at the request, so two empty paths at the same frame count share
    // one file.
    pendingScreenshots_.push_back(path.empty() ? DefaultScreenshotPath() : std::move(path));
}

std::filesystem::path RenderSystem::DefaultScreenshotPath() const {
    const std::filesystem::path base = Application::persistentDataPath().empty() ? std::filesystem::current_path()
                                                                                : Application::persistentDataPath();
    return base / "screenshots" / ("ironhowl-" + std::to_string(Time::frameCount()) + ".png");
}

std::string RenderSystem::Describe() const { return backend_->Describe(); }
SDL_Window* RenderSystem::sdlWindow() const { return backend_->sdlWindow(); }
void* RenderSystem::glContext() const { return backend_->glContext(); }
const char* RenderSystem::glslVersionLine() const { return backend_->glslVersionLine(); }

}  // namespace Engine
