/*
 * Compares three singleton bases by how long their instance lasts and what follows its
 * destruction. Singleton survives a scene change and is made again on demand, SceneSingleton is
 * replaced along with its scene, and LazySingleton stays null once its instance is gone. Each
 * instance sits on an object named after its type, so counting that name reveals duplicates. A
 * frame is run after each Destroy before the result is checked.
 */
#include "ServicesTestSupport.h"
#include "game/services/Singleton.h"

namespace Quarlow::Testing {
namespace {

using Engine::GameObject;
using Utils::LazySingleton;
using Utils::SceneSingleton;
using Utils::Singleton;

class Radio : public Singleton<Radio> {};
class Scoreboard : public SceneSingleton<Scoreboard> {};
class Garage : public LazySingleton<Garage> {};

class SingletonTest : public ServicesTest {};

TEST_F(SingletonTest, SingletonCreatesASurvivingObjectAndForgetsADestroyedInstance) {
    EXPECT_FALSE(Radio::IsValueCreated());
    Radio* radio = Radio::Initialize();
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(Radio::IsValueCreated());
    EXPECT_EQ(radio->name(), "Radio (singleton)");
    EXPECT_FALSE(radio->gameObject()->hidden());
    EXPECT_EQ(Radio::Instance(), radio);

    ChangeScene("Second");
    EXPECT_EQ(Radio::Instance(), radio);

    Engine::Object::Destroy(radio->gameObject());
    Frames(1);
    EXPECT_FALSE(Radio::IsValueCreated());
    // With the old instance forgotten, Instance() builds a new one; the count of 1 shows that the
    // destroyed object is not still around beside it.
    ASSERT_NE(Radio::Instance(), nullptr);
    EXPECT_EQ(CountObjectsNamed("Radio (singleton)"), 1);
}

TEST_F(SingletonTest, SingletonAdoptsAnObjectOfItsName) {
    GameObject* bare = GameObject::Create("Radio (singleton)");
    Radio* radio = Radio::Instance();
    EXPECT_EQ(radio->gameObject(), bare);

    // Destroys only the component, so `bare` remains and can take a hand-placed Radio, which
    // Instance() must then find instead of adding its own.
    Engine::Object::Destroy(radio);
    Frames(1);
    Radio* placed = bare->AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), placed);
    EXPECT_EQ(CountObjectsNamed("Radio (singleton)"), 1);
}

TEST_F(SingletonTest, SceneSingletonIsReplacedWithItsScene) {
    Scoreboard* first = Scoreboard::Instance();
    EXPECT_EQ(first->name(), "Scoreboard (singleton)");
    EXPECT_FALSE(first->gameObject()->survivesSceneChanges());
    EXPECT_EQ(Scoreboard::Instance(), first);
    Engine::Ref<Scoreboard> firstRef(first);

    ChangeScene("Second");
    EXPECT_FALSE(firstRef);
    Scoreboard* second = Scoreboard::Instance();
    ASSERT_NE(second, nullptr);
    // Compares the addresses of the names, so it passes only for the same scene object, not for
    // another scene with an equal name.
    EXPECT_EQ(&second->gameObject()->scene()->name(), &Engine::SceneManager::GetActiveScene().name());
    EXPECT_EQ(CountObjectsNamed("Scoreboard (singleton)"), 1);
}

TEST_F(SingletonTest, LazySingletonLooksUpOnceForTheWholeRun) {
    Garage* garage = Garage::Instance();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->name(), "Garage (singleton)");
    EXPECT_EQ(Garage::Instance(), garage);

    Engine::Object::Destroy(garage->gameObject());
    Frames(1);
    // The single lookup is already spent, so the result is null and no replacement object appears,
    // unlike with Singleton.
    EXPECT_EQ(Garage::Instance(), nullptr);
    EXPECT_EQ(CountObjectsNamed("Garage (singleton)"), 0);
}

}  // namespace
}  // namespace Quarlow::Testing
