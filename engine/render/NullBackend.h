/*
 * Stands in for a real renderer where no picture is wanted: the drawing and event calls do
 * nothing, and the size stays as given at construction.
 */
#pragma once
// The headless backend: a surface of the configured size that nothing is drawn on.
#include "engine/render/RenderBackend.h"

namespace Engine {

class NullBackend final : public RenderBackend {
public:
    NullBackend(int width, int height) : width_(width), height_(height) {}

    void PumpEvents(const std::function<void(const SDL_Event&)>&) override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool DrawsFrames() const override { return false; }
    void BeginFrame() override {}
    void RenderCamera(const CameraFrame&) override {}
    void FinishCameras() override {}
    void Present() override {}
    // Flares count as visible because nothing is drawn that could hide them.
    bool FlareVisible(uint64_t, uint64_t) const override { return true; }
    // False with the outputs untouched: there is no picture to read.
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    std::string Describe() const override { return "null"; }
    SDL_Window* sdlWindow() const override { return nullptr; }
    void* glContext() const override { return nullptr; }
    const char* glslVersionLine() const override { return ""; }

private:
    int width_;
    int height_;
};

}  // namespace Engine
