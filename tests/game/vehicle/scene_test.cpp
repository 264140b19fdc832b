// The "test" scene from the baked scenes bundle, with the real arena and car through the game's
// bundle store: a car on a start position, followed by the camera, driven by the input axes.
#include "engine/render/Camera.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"
#include "game/match/ArenaManager.h"
#include "tests/game/vehicle/TemplateFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;
using Quarlow::Utils::AssetBundles;

using TestSceneTest = TemplateTest;

TEST_F(TestSceneTest, ACarStartsOnTheArenaAndDrivesWithTheCameraFollowing) {
    Engine::SceneManager::LoadScene(AssetBundles::LoadScenePath("test"));
    Frames(2);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().name(), "test");
    auto* car = Engine::World::Get().FindObjectOfType<VeltraCarControllerV2>();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->test) << "a test car";
    const auto* arena = Engine::World::Get().FindObjectOfType<ArenaManager>();
    ASSERT_TRUE(arena);
    const Vector3 start = arena->positions.at(0)->transform()->position();
    EXPECT_LT(Vector3::Distance(car->transform()->position(), start), 0.5f);

    Seconds(2.0);
    const Vector3 parked = car->transform()->position();
    EXPECT_LT(car->rigid->velocity().magnitude(), 0.1f) << "stands on the arena's ground";
    Hold("Vertical", 1.0f);
    Hold("Horizontal", 0.3f);
    Seconds(4.0);
    EXPECT_GT(Vector3::Distance(car->transform()->position(), parked), 10.0f);
    EXPECT_GT(car->speed, 20.0f);
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_TRUE(camera);
    const float behind = Vector3::Distance(camera->transform()->position(), car->transform()->position());
    EXPECT_GT(behind, 3.0f);
    EXPECT_LT(behind, 25.0f) << "the camera follows";
    EXPECT_THAT(warnings_, ::testing::IsEmpty());
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
