#pragma once
// Dear ImGui over the game's frame: draws the developer windows (DevGui) after the game's UI, and
// leaves them out of the frames the game takes screenshots of (Screenshots). Join the runtime
// after the UI system, so that its GUI pass comes last. Needs the GL renderer's window and context.
#include <memory>

#include "engine/runtime/Runtime.h"

union SDL_Event;

namespace Engine {

class RenderSystem;

class ImGuiOverlay final : public EngineSystem {
public:
    // Joins the runtime's frame; nullptr when the renderer has no GL context (the null backend).
    static std::unique_ptr<ImGuiOverlay> Install(Runtime& runtime, RenderSystem& render);
    ~ImGuiOverlay() override;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // SDL events for the developer windows' own mouse and keyboard.
    void ProcessEvent(const SDL_Event& event);

    void BeginGui() override;
    void EndGui() override;

private:
    explicit ImGuiOverlay(Runtime& runtime);
    Runtime* runtime_;
};

}  // namespace Engine
