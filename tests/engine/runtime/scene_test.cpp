/*
 * Checks when a requested scene takes over, which objects survive the change and how a load
 * reports its progress. Scenes are builder callbacks registered by name, and a load requested
 * between frames takes effect in the next one. Markers and the loaded listener write to one log,
 * which shows the order of the handover.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace Engine::Testing {
namespace {

// Logs the object's name on waking and on destruction, so the name must still be readable in
// OnDestroy.
class Marker : public Component {
public:
    explicit Marker(std::vector<std::string>* log) : log_(log) {}
    void Awake() override { log_->push_back("awake " + gameObject()->name()); }
    void OnDestroy() override { log_->push_back("destroy " + gameObject()->name()); }

private:
    std::vector<std::string>* log_;
};

class SceneTest : public RuntimeTest {
protected:
    // The builders capture this fixture, so they are registered anew for each test. They run when
    // the scene is loaded, not here.
    SceneTest() {
        SceneManager::RegisterScene("Menu", [this](Scene&) { GameObject::Create("menu object")->AddComponent<Marker>(&log_); });
        SceneManager::RegisterScene("Game", [this](Scene&) { GameObject::Create("game object")->AddComponent<Marker>(&log_); });
    }
    std::vector<std::string> log_;
};

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsSurvivors) {
    std::vector<std::string> loaded;
    int listener = SceneManager::AddSceneLoadedListener([&](Scene& s) {
        loaded.push_back(s.name());
        log_.push_back("loaded " + s.name());
    });
    // A path with folders and extension reaches the scene registered as "Menu".
    SceneManager::LoadScene("assets/scenes/Menu.scene");
    Frames(1);
    GameObject* survivor = GameObject::Create("audio");
    survivor->AddComponent<Marker>(&log_);
    survivor->DontDestroyOnLoad();
    Ref<GameObject> menuObject(GameObject::Find("menu object"));
    ASSERT_TRUE(menuObject);

    auto op = SceneManager::LoadSceneAsync("Game");
    EXPECT_FALSE(op->isDone);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_FALSE(menuObject);
    EXPECT_NE(GameObject::Find("audio"), nullptr);
    EXPECT_TRUE(survivor->survivesSceneChanges());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Game"}));
    // The old scene's objects go before the new ones wake, and listeners are told last. No
    // "destroy audio" appears, since that object was kept.
    EXPECT_EQ(log_, (std::vector<std::string>{"awake menu object", "loaded Menu", "awake audio", "destroy menu object",
                                              "awake game object", "loaded Game"}));
    SceneManager::RemoveSceneLoadedListener(listener);
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = SceneManager::LoadSceneAsync("Menu");
    // Must be set before a frame runs, as a load that isn't held finishes within one.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(SceneTest, UnknownSceneFailsWithoutChangingAnything) {
    GameObject::Create("stays");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // Failure is known at once, before any frame.
    EXPECT_TRUE(op->failed);
    Frames(1);
    EXPECT_NE(GameObject::Find("stays"), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
