#pragma once
// The real game, headless, booted on the baked bundles (or on a copy whose arenas bundle holds
// code-written arenas) up to a match started without the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/BundleWriter.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/boot/Initializer.h"
#include "game/boot/LOADING.h"
#include "game/hud/UIManager.h"
#include "game/match/Game.h"
#include "game/match/GameInit.h"
#include "game/match/MatchStart.h"
#include "game/match/PlayersPool.h"
#include "game/menu/Saves.h"
#include "tests/game/boot/GameTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Match::Testing {

// An arena template: a floor and `positions` start positions on a circle round the centre.
inline nlohmann::json ArenaJson(const std::string& name, int positions, bool withManager = true) {
    nlohmann::json children = nlohmann::json::array();
    children.push_back({{"name", "Floor"},
                        {"position", {0, -0.5, 0}},
                        {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {120, 1, 120}}}}}}}});
    children.push_back({{"name", "MapCenter"}, {"id", "centre"}});
    nlohmann::json ids = nlohmann::json::array();
    for (int i = 0; i < positions; ++i) {
        const double angle = 6.283185307 * i / positions;
        const std::string id = "pos" + std::to_string(i);
        children.push_back({{"name", id}, {"id", id}, {"position", {25 * std::sin(angle), 0, 25 * std::cos(angle)}},
                            {"rotation", {0, 180 + angle * 57.29578, 0}}});
        ids.push_back(id);
    }
    nlohmann::json components = nlohmann::json::array();
    if (withManager)
        components.push_back({{"type", "ArenaManager"},
                              {"fields", {{"positions", ids}, {"mapCenter", "centre"}, {"ArenaName", name}}}});
    return {{"name", name}, {"components", components}, {"children", children}};
}

inline GameInit& TheMatch() { return *GameInit::instance(); }
inline std::vector<PlayerData>& Records() { return PlayersPool::instance()->players; }

class MatchTest : public Quarlow::Testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!skip_.empty()) GTEST_SKIP() << skip_;
    }
    void TearDown() override {
        if (hudListener_) Engine::SceneManager::RemoveSceneLoadedListener(hudListener_);
        GameInit::playerAutopilot = false;
        GameTest::TearDown();
    }

    // The bundles come from a copy of the baked content whose arenas bundle holds these
    // templates instead, by the catalog's arena file names.
    void UseArenas(const std::vector<std::pair<std::string, nlohmann::json>>& arenas) {
        const std::filesystem::path content = scratch_ / "content";
        std::filesystem::create_directories(content);
        for (const char* entry : {"resources", "scenes", "cars", "extentions"})
            std::filesystem::create_symlink(BakedContent() / entry, content / entry);
        Engine::BundleWriter writer;
        for (const auto& [fileName, json] : arenas)
            ASSERT_TRUE(writer.Add("assets/templates/" + fileName + ".json", json.dump()));
        ASSERT_TRUE(writer.WriteFile((content / "arenas").string()));
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = content;
        Engine::Application::Configure(info);
    }

    // A HUD in the game scene (its countdown holds the cars for 5 s), unless the scene has its own.
    void AddHud() {
        hudListener_ = Engine::SceneManager::AddSceneLoadedListener([](Engine::Scene& scene) {
            if (scene.name() == "Game") Engine::GameObject::Create("TestHud")->AddComponent<Hud::UIManager>();
        });
    }

    // Frames until done() holds, for at most 30 s of wall-clock time (the bundles load on worker
    // threads in real time while the frames run on the virtual clock).
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            std::this_thread::yield();
        }
        return true;
    }

    static bool Built() {
        const GameInit* game = GameInit::instance();
        const PlayersPool* pool = PlayersPool::instance();
        return game && (game->IsAborted() || (pool && game->numberOfPlayers > 0 && pool->IsAllLoaded()));
    }

    // Boots to the menu (the first time) and starts the match; the match is built (or has given
    // up) when this returns true.
    bool StartMatch(int carId, int arenaId, const std::function<void()>& beforeLoad = nullptr) {
        if (!LOADING::main()) Projects::Ironhowl::App::LoadFirstScene();
        if (!Until([] { return MatchStart::Ready(); })) return false;
        const std::string error = MatchStart::WithoutMenu(carId, arenaId);
        EXPECT_EQ(error, "");
        if (beforeLoad) beforeLoad();
        return Until([] { return ActiveScene() == "Game" && Built(); });
    }

    // Back in the menu, ready for the next match.
    bool LeaveMatch() {
        Initializer::LoadMenu();
        return Until([] { return MatchStart::Ready() && ActiveScene() == "Menu"; });
    }


    int hudListener_ = 0;
};

}  // namespace Quarlow::Projects::Ironhowl::Match::Testing
