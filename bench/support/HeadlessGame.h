#pragma once
// The real game for benchmarks: headless on the virtual clock, on a throw-away data dir, with the
// content the build bakes (the including target defines IRONHOWL_BAKED_CONTENT_DIR). Prepared up
// to its first scene, which the benchmark loads once it has set what it needs (seed, autopilot).
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameRuntime.h"
#include "app/GameStart.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"

namespace Quarlow::Projects::Ironhowl::Bench {

class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& name)
        : dataDir_(std::filesystem::temp_directory_path() / ("bench-" + name + "-" + std::to_string(::getpid()))) {
        Engine::Debug::SetConsoleOutput(false);
        std::filesystem::remove_all(dataDir_);
        Engine::ApplicationInfo info;
        info.persistentDataPath = dataDir_;
        info.streamingAssetsPath = IRONHOWL_BAKED_CONTENT_DIR;
        info.headless = true;
        Engine::Application::Configure(info);
        Engine::Prefs::Open(dataDir_);
        game_ = std::make_unique<App::GameRuntime>(input_, nullptr, App::GameRuntimeOptions{});
        if (!App::PrepareGame()) throw std::runtime_error("no first scene in " IRONHOWL_BAKED_CONTENT_DIR);
    }
    ~HeadlessGame() {
        App::ReleaseContent();
        game_.reset();
        Engine::Prefs::Close();
        Engine::Application::ResetQuit();
        std::filesystem::remove_all(dataDir_);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frame() { game_->runtime().RunFrame(); }
    // Frames until done() holds or the game quits.
    template <class Done>
    void Until(Done done) {
        while (!done() && !Engine::Application::IsQuitRequested()) Frame();
    }

private:
    std::filesystem::path dataDir_;
    Engine::InputSystem input_;
    std::unique_ptr<App::GameRuntime> game_;
};

}  // namespace Quarlow::Projects::Ironhowl::Bench
