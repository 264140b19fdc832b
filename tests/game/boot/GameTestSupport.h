#pragma once
// The real game in a test: its engine (headless, or on SDL's offscreen GL driver), its start-up
// on the bundles the build bakes, a fresh data dir, and the boot hooks emptied. Bundle loads run
// on worker threads in real time while frames run on the virtual clock, so waits are bounded in
// real time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRuntime.h"
#include "app/GameStart.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Scene.h"
#include "game/boot/BootHooks.h"
#include "game/boot/Initializer.h"

namespace Quarlow::Testing {

class GameTest : public ::testing::Test {
protected:
    static std::filesystem::path BakedContent() { return IRONHOWL_BAKED_CONTENT_DIR; }

    void SetUp() override {
        const char* base = std::getenv("IRONHOWL_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "game" /
                   (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(scratch_);
        Engine::ApplicationInfo application;
        application.persistentDataPath = scratch_ / "data";
        application.streamingAssetsPath = BakedContent();
        Engine::Application::Configure(application);
        Engine::Prefs::Open(scratch_ / "data");
        Projects::Ironhowl::BootHooks::Reset();
        Projects::Ironhowl::Initializer::notFirstLoad = false;
        try {
            game_ = std::make_unique<Projects::Ironhowl::App::GameRuntime>(input_, nullptr, EngineOptions());
        } catch (const std::exception& e) {  // only the GL engine throws
            skip_ = std::string("no GL context on SDL's offscreen driver (") + e.what() +
                    "); install Mesa: apt-get install libegl-mesa0 libgl1-mesa-dri";
            return;
        }
        ASSERT_TRUE(Projects::Ironhowl::App::PrepareGame());
    }

    void TearDown() override {
        if (game_) {
            Projects::Ironhowl::App::ReleaseContent();
            game_.reset();
        }
        Engine::Prefs::Close();
        Projects::Ironhowl::BootHooks::Reset();
        std::filesystem::remove_all(scratch_);
    }

    virtual Projects::Ironhowl::App::GameRuntimeOptions EngineOptions() const { return {}; }

    void Frames(int n) { game_->runtime().RunFrames(n); }
    // Frames until done() holds, for at most 20 s of real time.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }
    bool BootToMenu() {
        Projects::Ironhowl::App::LoadFirstScene();
        return RunUntil([] { return ActiveScene() == "Menu"; });
    }

    std::filesystem::path scratch_;
    std::string skip_;
    Engine::InputSystem input_;
    std::unique_ptr<Projects::Ironhowl::App::GameRuntime> game_;
};

// The game on SDL's offscreen GL driver, with screenshots kept as artefacts/boot/<name>.png.
class GameRenderTest : public GameTest {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GameTest::SetUp();
    }

    Projects::Ironhowl::App::GameRuntimeOptions EngineOptions() const override {
        Projects::Ironhowl::App::GameRuntimeOptions options;
        options.render.backend = Engine::RenderBackendKind::OpenGL;
        options.render.width = kWidth;
        options.render.height = kHeight;
        options.render.vsync = false;
        return options;
    }

    static std::filesystem::path Artefact(const std::string& name) {
        return std::filesystem::path(IRONHOWL_BOOT_ARTEFACTS) / (name + ".png");
    }
    static Engine::Texture2D ReadPng(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        Engine::Texture2D image(1, 1);
        EXPECT_TRUE(image.LoadImage(std::vector<uint8_t>{std::istreambuf_iterator<char>(file), {}})) << path;
        return image;
    }
    // The last finished frame, kept as an artefact.
    Engine::Texture2D Capture(const std::string& name) {
        EXPECT_TRUE(game_->render().CaptureScreenshot(Artefact(name)));
        return ReadPng(Artefact(name));
    }
};

inline bool Near(const Engine::Color& a, const Engine::Color& b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

}  // namespace Quarlow::Testing
