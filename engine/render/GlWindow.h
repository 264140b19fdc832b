#pragma once
// The SDL window and its OpenGL (or OpenGL ES) context, and the event pump for window events.
// Under SDL's offscreen driver the "window" is an EGL surface nobody sees.
#include <functional>
#include <string>

#include "engine/render/RenderOptions.h"

union SDL_Event;
struct SDL_Window;

namespace Engine {

class GlWindow {
public:
    // Throws std::runtime_error with the reason when there is no display or no context.
    explicit GlWindow(const RenderOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    static bool CanOpen(std::string* why);

    // Window events resize the drawable or request quitting; everything else goes to sink.
    void PumpEvents(const std::function<void(const SDL_Event&)>& sink);
    void Swap();
    // The drawable in pixels (larger than the window on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    bool gles() const { return gles_; }
    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }

private:
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
    bool gles_ = false;
};

}  // namespace Engine
