/*
 * Builds the engine of one run by joining the systems to a single Runtime in the order of the
 * constructor's lines, so moving a line changes the frame. The destructor first cuts the window
 * events off, then empties the world, then takes out systems.
 */
#include "app/GameRuntime.h"

#include "engine/audio/AudioSystem.h"
#include "engine/devtools/ImGuiOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"

namespace Quarlow::Projects::Ironhowl::App {

GameRuntime::GameRuntime(Engine::InputSystem& input, Engine::EngineSystem* runner, const GameRuntimeOptions& options)
    : runtime_(std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{.virtualClock = options.virtualClock})) {
    runtime_->AddSystem(&signals_);
    if (runner) runtime_->AddSystem(runner);
    physics_ = Engine::PhysicsWorld::Install(*runtime_);
    render_ = Engine::RenderSystem::Install(*runtime_, options.render);
    runtime_->AddSystem(&input);
    if (options.windowDevices) {
        sdlInput_ = std::make_unique<Engine::SdlInput>(input);
        sdlInput_->OpenDevices();
        runtime_->AddSystem(sdlInput_.get());
    }
    runtime_->AddSystem(&ui_);
    overlay_ = Engine::ImGuiOverlay::Install(*runtime_, *render_);
    audio_ = Engine::AudioSystem::Install(*runtime_, options.audio);
    // Comes last, since it looks at which of overlay_ and sdlInput_ exist.
    ForwardWindowEvents();
}

GameRuntime::~GameRuntime() {
    // The sink captures this and uses the overlay and the SDL input, so it must go before they do.
    render_->SetEventSink(nullptr);
    runtime_->world().Clear();
    // The renderer, the overlay and audio leave the frame as they go; these are taken out here.
    runtime_->RemoveSystem(&ui_);
    if (sdlInput_) runtime_->RemoveSystem(sdlInput_.get());
}

void GameRuntime::ForwardWindowEvents() {
    // With nobody to receive events, no sink is set.
    if (!overlay_ && !sdlInput_) return;
    render_->SetEventSink([this](const SDL_Event& event) {
        if (overlay_) overlay_->ProcessEvent(event);
        if (sdlInput_) sdlInput_->HandleEvent(event);
    });
}

}  // namespace Quarlow::Projects::Ironhowl::App
