#pragma once
// The engine of one run of the game: the Runtime and its systems, joined in frame order: quit
// signals, the automation runner (before input, so a step's input counts in its frame), physics,
// the renderer (it pumps the window's events before input reads them), input and its SDL devices,
// the UI, the developer overlay (after the UI, so it draws last) and audio.
#include <memory>

#include "app/QuitSignals.h"
#include "engine/audio/AudioOptions.h"
#include "engine/render/RenderOptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
class AudioSystem;
class ImGuiOverlay;
class InputSystem;
class PhysicsWorld;
class RenderSystem;
class SdlInput;
}  // namespace Engine

namespace Quarlow::Projects::Ironhowl::App {

struct GameRuntimeOptions {
    // Headless runs: every frame advances the clock by 1/60 s. Windowed runs keep real time.
    bool virtualClock = true;
    // A real window: the SDL keyboard, mouse, touch and pads feed the input system.
    bool windowDevices = false;
    Engine::RenderOptions render{.backend = Engine::RenderBackendKind::Null};
    Engine::AudioOptions audio{.mode = Engine::AudioMode::Silent};
};

class GameRuntime {
public:
    // Throws std::runtime_error (the renderer's, saying what to do instead) when the GL backend
    // cannot start.
    GameRuntime(Engine::InputSystem& input, Engine::EngineSystem* runner, const GameRuntimeOptions& options);
    // Ends the world first: its objects' last hooks still find every system.
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine::Runtime& runtime() { return *runtime_; }
    Engine::RenderSystem& render() { return *render_; }

private:
    void ForwardWindowEvents();

    std::unique_ptr<Engine::Runtime> runtime_;
    QuitSignals signals_;
    std::unique_ptr<Engine::PhysicsWorld> physics_;
    std::unique_ptr<Engine::RenderSystem> render_;
    std::unique_ptr<Engine::SdlInput> sdlInput_;
    Engine::UiSystem ui_;
    std::unique_ptr<Engine::ImGuiOverlay> overlay_;
    std::unique_ptr<Engine::AudioSystem> audio_;
};

}  // namespace Quarlow::Projects::Ironhowl::App
