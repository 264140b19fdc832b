// The wreck's detonation with the real detonation template from the baked "extentions" bundle,
// taken through the bundle store as the game does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/config/Core.h"
#include "game/content/AssetBundles.h"
#include "game/effects/EFFECTS.h"
#include "game/vehicle/CarManager.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/config/ConfigTestSupport.h"
#include "tests/game/effects/EffectsTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

using Engine::Vector3;

// Builds a small game around the real template: physics and silent audio are installed on the
// runtime inherited from the base, then the constructor writes the configuration and loads the
// bundle by its key. MakeCar must come after all that, because the car's first frame already looks
// the detonation up.
class EffectsTest : public Testing::ConfigTest {
protected:
    EffectsTest()
        : physics_(Engine::PhysicsWorld::Install(*runtime_)),
          audio_(Engine::AudioSystem::Install(*runtime_, {Engine::AudioMode::Silent})) {
        Testing::RegisterContentTypes();
        // An empty scene is enough, since the menu test only needs one of that name to be loaded.
        Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene&) {});
        // The configuration has to be on disk before Core::main() is first asked for below.
        WriteResource("Core.asset", R"({"type": "CoreObject", "fields": {}})");
        std::filesystem::copy(Testing::BakedResources() / "effects", resources() / "effects");  // the materials
        Core::main()->m_bundles = {};
        Core::main()->m_bundles.m_keyExtentions = "extentions";
        // The current settings are read, changed in one field and put back, so the rest of them
        // stay as the base fixture left them.
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = BakedContent();
        Engine::Application::Configure(info);
        // An expectation and not an assertion, because googletest's fatal assertions cannot be
        // used in a constructor.
        EXPECT_TRUE(Utils::AssetBundles::LoadBundle("extentions"));
        // A fixed seed makes random draws repeat from run to run.
        Engine::Random::InitState(3);
    }
    void TearDown() override {
        // The time scale is a static setting that the removal tests turn down as far as 0; left
        // alone, it would slow or stop the tests that follow.
        Engine::Time::SetTimeScale(1.0f);
        Utils::AssetBundles::UnloadBundle("extentions", false);
        ConfigTest::TearDown();
    }

    // Plain pointers into the car's object tree, good only while the car lives; after the car is
    // destroyed they must not be used.
    struct Car {
        EFFECTS* effects;
        Engine::Rigidbody* body;
        Engine::GameObject* root;     // rootEffects
        Engine::AudioSource* engine;  // the engine loop
    };
    // A 1000 kg car without gravity (so velocities read exactly), as its template would make it.
    Car MakeCar(std::string detonationName = "Detonation", bool withClips = true) {
        // The components are added and their fields filled in within one batch, and the first
        // frame runs only after it. detonationName and rootEffects must be set by then, since
        // Start loads the detonation from them.
        Engine::World::Get().BeginBatch();
        Engine::GameObject* go = Engine::GameObject::Create("Car");
        // The yaw of 30 degrees matters: with an unturned car, an effect that keeps the world's
        // axes could not be told from one that inherits the car's.
        go->transform()->SetPositionAndRotation({0, 1, 0}, Engine::Quaternion::Euler(0, 30, 0));
        go->AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 1, 4});
        Car car{};
        car.body = go->AddComponent<Engine::Rigidbody>();
        car.body->SetMass(1000.0f);
        car.body->SetUseGravity(false);
        car.root = Engine::GameObject::Create("Effects");
        car.root->transform()->SetParent(go->transform(), false);
        car.root->transform()->SetLocalPosition({0, 0.5f, 0});
        car.engine = go->AddComponent<Engine::AudioSource>();
        car.engine->playOnAwake = false;
        // The detonation sound plays on the controller's engine loop, found through the car's hub;
        // the controller itself stays off (this car has no wheels).
        auto* controller = go->AddComponent<VeltraCarControllerV2>();
        controller->SetEnabled(false);
        controller->engineSound = car.engine;
        go->AddComponent<CarManager>()->carControllerV2 = controller;
        car.effects = go->AddComponent<EFFECTS>();
        car.effects->rootEffects = car.root;
        car.effects->detonationName = std::move(detonationName);
        // A single clip leaves nothing to chance in which sound is played; without it the list
        // stays empty.
        if (withClips) car.effects->audioDetonation = {Engine::Testing::ToneClip(1.0f)};
        Engine::World::Get().EndBatch();
        Frames(1);  // Start: the detonation is loaded
        return car;
    }
    void Seconds(double s) { runtime_->RunSeconds(s); }

    std::unique_ptr<Engine::PhysicsWorld> physics_;
    std::unique_ptr<Engine::AudioSystem> audio_;
};

TEST_F(EffectsTest, TheDetonationWaitsInactiveUnderTheEffectsRootUnturned) {
    Testing::ProblemLog log;
    Car car = MakeCar();
    Engine::GameObject* detonation = car.effects->detonation.Get();
    ASSERT_TRUE(detonation);
    EXPECT_TRUE(car.effects->detonationResource);
    EXPECT_FALSE(detonation->activeSelf());
    EXPECT_EQ(detonation->transform()->parent(), car.root->transform());
    EXPECT_LT(Vector3::Distance(detonation->transform()->position(), car.root->transform()->position()), 1e-4f);
    // The rotation is the world one. The parent is turned by 30 degrees, so an identity here means
    // that the instance does not follow it.
    EXPECT_LT(Engine::Quaternion::Angle(detonation->transform()->rotation(), Engine::Quaternion::identity), 0.01f);
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

// What a detonation does with and without its template and sounds: the car is always thrown.
struct DetonationCase {
    // clips and detonationName are what the car is given; the later flags are what must come of
    // it. warned covers the making of the car alone, as the log is read before the detonation.
    const char* name;
    const char* detonationName;
    bool clips;
    bool effect;  // the instance exists and is let loose
    bool sound;
    bool warned;
};
void PrintTo(const DetonationCase& c, std::ostream* out) { *out << c.name; }

class Detonations : public EffectsTest, public ::testing::WithParamInterface<DetonationCase> {};

TEST_P(Detonations, ThrowUpwardsInProportionToSpeedTurnAndLetTheEffectLoose) {
    const DetonationCase& c = GetParam();
    Testing::ProblemLog log;
    Car car = MakeCar(c.detonationName, c.clips);
    EXPECT_EQ(!log.messages.empty(), c.warned);
    // Ranges with equal ends pin the random turn to exactly 10, 20 and 30 degrees.
    car.effects->deltaRotX = {10, 10};
    car.effects->deltaRotY = {20, 20};
    car.effects->deltaRotZ = {30, 30};
    // A 3-4-5 velocity: the speed is exactly 5, which becomes the upward part of the force.
    car.body->SetVelocity({3, 0, 4});
    const Engine::Quaternion before = car.body->transform()->rotation();
    car.effects->Detonation();
    // Multiplied on the right, the turn is taken about the car's own axes. With the car yawed, the
    // other order would give a different rotation.
    const Engine::Quaternion turned = before * Engine::Quaternion::Euler(10, 20, 30);
    EXPECT_LT(Engine::Quaternion::Angle(car.body->transform()->rotation(), turned), 0.01f);
    Frames(1);  // one physics step of the force (3, 5, 4) × power 10 × mass
    // The mass cancels out, leaving an acceleration of (30, 50, 40), and a step of 0.02 s makes
    // that (0.6, 1.0, 0.8). The old velocity must be gone: had it been kept, x would read 3.6.
    const Vector3 v = car.body->velocity();
    EXPECT_NEAR(v.x, 0.6f, 1e-3f);
    EXPECT_NEAR(v.y, 1.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.8f, 1e-3f);
    EXPECT_EQ(car.engine->isPlaying(), c.sound);
    Engine::GameObject* detonation = car.effects->detonation.Get();
    ASSERT_EQ(detonation != nullptr, c.effect);
    // Without a template there is no instance to look at, but the throw, the turn and the sound
    // have been checked by now.
    if (!c.effect) return;
    EXPECT_TRUE(detonation->activeSelf());
    // Having no parent, the effect neither moves with the wreck nor goes when the wreck is
    // destroyed.
    EXPECT_EQ(detonation->transform()->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, Detonations,
                         ::testing::Values(DetonationCase{"Full", "Detonation", true, true, true, false},
                                           DetonationCase{"NoClips", "Detonation", false, true, false, false},
                                           DetonationCase{"NoTemplate", "NoSuchEffect", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsTest, AKinematicWreckIsMadeDynamic) {
    Car car = MakeCar();
    // A kinematic body does not answer to forces, so the throw would have no effect on it.
    car.body->SetIsKinematic(true);
    car.effects->Detonation();
    EXPECT_FALSE(car.body->isKinematic());
}

TEST_F(EffectsTest, TheLooseEffectDriftsAfterTheWreckAtTwoUnitsASecond) {
    Car car = MakeCar();
    // With no power the wreck stays where it is put, and the whole change in distance is the
    // effect's own movement.
    car.effects->power = 0.0f;
    car.effects->Detonation();
    Engine::Transform* effect = car.effects->detonation->transform();
    // Ten units away leaves room to follow: the effect covers only two of them in the second that
    // is measured.
    car.body->transform()->SetPosition({10, 1, 0});
    Frames(1);
    const float start = Vector3::Distance(effect->position(), car.body->transform()->position());
    Seconds(1.0);
    EXPECT_NEAR(start - Vector3::Distance(effect->position(), car.body->transform()->position()), 2.0f, 0.05f);
}

// Removed 3 s of real time after the detonation, whatever the time scale.
class DetonationRemoval : public EffectsTest, public ::testing::WithParamInterface<float> {};

TEST_P(DetonationRemoval, WaitsThreeSecondsOfRealTime) {
    Car car = MakeCar();
    // Set only after MakeCar, so that the car is made and started at normal speed.
    Engine::Time::SetTimeScale(GetParam());
    car.effects->Detonation();
    // A copy of the reference, so the object can be followed apart from the car's own field, which
    // must be empty in the end too.
    const Engine::Ref<Engine::GameObject> detonation = car.effects->detonation;
    // The two waits bracket the limit at 2.9 s and 3.1 s. At a scale of 0.2 only about 0.6 s of
    // game time passes by then, and at 0 none, so a timer on game time would fail the second
    // check.
    Seconds(2.9);
    EXPECT_TRUE(detonation);
    Seconds(0.2);
    EXPECT_FALSE(detonation);
    EXPECT_FALSE(car.effects->detonation);
    EXPECT_FALSE(car.effects->detonationResource);
}

// Normal speed, slow motion and a stopped game.
INSTANTIATE_TEST_SUITE_P(TimeScales, DetonationRemoval, ::testing::Values(1.0f, 0.2f, 0.0f));

TEST_F(EffectsTest, AWreckReplacedBeforeTheRemovalStillHasItsEffectRemovedOnTime) {
    Car car = MakeCar();
    car.effects->Detonation();
    // Taken before the car is destroyed, since car.effects goes with it.
    const Engine::Ref<Engine::GameObject> detonation = car.effects->detonation;
    Seconds(2.0);
    // The removal therefore cannot depend on the car. The effect is still there at 2.5 s and must
    // be gone by 3.1 s, counted from the detonation and not from the respawn.
    Engine::Object::Destroy(car.body->gameObject());  // the respawn replaces the wreck
    Seconds(0.5);
    EXPECT_TRUE(detonation);
    Seconds(0.6);
    EXPECT_FALSE(detonation);
}

TEST_F(EffectsTest, InTheMenuThereIsNoDetonation) {
    // The menu has to be the current scene before the car is made, because the first check is that
    // the car's Start loaded no detonation there.
    Engine::SceneManager::LoadScene("Menu");
    Frames(1);
    Car car = MakeCar();
    EXPECT_FALSE(car.effects->detonation);
    car.body->SetVelocity({3, 0, 4});
    const Engine::Quaternion before = car.body->transform()->rotation();
    car.effects->Detonation();
    Frames(1);
    // In the menu the call must change nothing: the car keeps its velocity and its rotation, and
    // the engine source stays silent.
    EXPECT_LT(Vector3::Distance(car.body->velocity(), {3, 0, 4}), 1e-3f);
    EXPECT_LT(Engine::Quaternion::Angle(car.body->transform()->rotation(), before), 0.01f);
    EXPECT_FALSE(car.engine->isPlaying());
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle
