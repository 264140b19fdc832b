/*
 * Opens an SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context and forwards its events.
 * Before anything is created, a check refuses video drivers that show nothing, unless the
 * environment asks for off-screen output. After that, construction either completes or undoes its
 * own steps and throws. The cached drawable size is refreshed at construction and on size events,
 * so events must be pumped for it to stay current.
 */
#include "engine/render/GlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

namespace Engine {
namespace {

constexpr const char* kInstallHint =
    "for off-screen rendering set SDL_VIDEODRIVER=offscreen with Mesa's EGL and llvmpipe installed "
    "(Debian: libegl-mesa0 libgl1-mesa-dri)";

// The drivers SDL falls back to when no display answers.
bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// Whether the user picked the off-screen driver on purpose (then an invisible surface is wanted).
bool OffscreenRequested() {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && std::strcmp(wanted, "offscreen") == 0;
}

}  // namespace

// Starts video just for the check if it was down, and stops it again at the end, so the answer
// leaves SDL as it was found. A null why skips the explanation.
bool GlWindow::CanOpen(std::string* why) {
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why)
            *why = std::string("no video driver could start (") + SDL_GetError() +
                   "); run with --headless for a run without a window, or " + kInstallHint;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Naming the off-screen driver in the environment is the one way past a headless driver; the
    // dummy driver is refused even when asked for by name.
    const bool ok = !IsHeadlessDriver(driver) || OffscreenRequested();
    if (!ok && why)
        *why = std::string("no display is available (SDL fell back to its '") + (driver ? driver : "?") +
               "' driver; DISPLAY and WAYLAND_DISPLAY are not set); run with --headless for a run without a window, or " +
               kInstallHint;
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

GlWindow::GlWindow(const RenderOptions& options) : gles_(options.api == GraphicsApi::OpenGLES30) {
    std::string why;
    if (!CanOpen(&why)) throw std::runtime_error(why);
    // SDL counts how often a subsystem is started, so this start is the window's own and is paired
    // with the quit in the destructor or in a failure branch.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    offscreen_ = IsHeadlessDriver(SDL_GetCurrentVideoDriver());

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // The message is copied before the cleanup, since later SDL calls may overwrite it.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("cannot create an ") + (gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                                 " context: " + error + "; " + kInstallHint);
    }
    // Failing to set the interval is reported just when vsync was wanted; the window works without
    // it.
    if (!offscreen_ && SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Debug::LogWarning(std::string("vsync is not available: ") + SDL_GetError());
    UpdateSize();
}

GlWindow::~GlWindow() {
    // Reverse order of creation: the context belongs to the window, and the window to the video
    // subsystem.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Falls back to the window's own size when the drawable reports nothing usable.
    if (width_ <= 0 || height_ <= 0) SDL_GetWindowSize(window_, &width_, &height_);
}

void GlWindow::PumpEvents(const std::function<void(const SDL_Event&)>& sink) {
    SDL_Event event;
    // Empties the queue on each call. Window events stop here, even those not acted on, and so
    // does the quit event; the sink sees the rest.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit(0);
            continue;
        }
        if (event.type == SDL_QUIT) {
            Application::Quit(0);
            continue;
        }
        if (sink) sink(event);
    }
}

void GlWindow::Swap() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

}  // namespace Engine
