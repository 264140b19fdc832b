/*
 * Checks that a window can open, then replaces the headless defaults of GameRuntimeOptions and
 * hands over to RunSession.
 */
#include "app/Windowed.h"

#include <cstdio>
#include <string>

#include "app/Startup.h"
#include "engine/render/RenderSystem.h"

namespace Quarlow::Projects::Ironhowl::App {

int RunWindowed(const LaunchOptions& options) {
    std::string why;
    if (!Engine::RenderSystem::CanOpenWindow(&why)) {
        // Goes straight to stderr, as RunSession has not opened the log file yet.
        std::fprintf(stderr, "ironhowl: %s\n", why.c_str());
        return 1;
    }
    GameRuntimeOptions engine;
    engine.virtualClock = false;
    engine.windowDevices = true;
    engine.render.backend = Engine::RenderBackendKind::OpenGL;
    if (options.window) {
        engine.render.width = options.window->width;
        engine.render.height = options.window->height;
    }
    engine.audio.mode = Engine::AudioMode::Device;
    return RunSession(options, engine);
}

}  // namespace Quarlow::Projects::Ironhowl::App
