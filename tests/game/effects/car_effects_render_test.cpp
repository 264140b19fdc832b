// A baked car with its own sounds and effects, drawn by the GL renderer on the offscreen driver:
// a slide that smokes and marks the ground, a car burning from damage, and its wreck detonating.
// Screenshots are kept as artefacts/effects/car_<sequence>_<n>.png, each checked against the
// empty scene for the colours the effect must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderAssets.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "game/content/AssetBundles.h"
#include "game/effects/EFFECTS.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/vehicle/CarManager.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/effects/EffectsTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::Testing::Frame;

// The tests' thresholds are absolute counts out of 640 x 360 = 230400 pixels, so another size
// would change what they mean.
constexpr int kShotWidth = 640, kShotHeight = 360;
constexpr const char* kBundles[] = {"cars", "extentions"};

// The weights add up to 1, so white gives 1 and the limits below are fractions of full brightness.
float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// Red over green over blue, with blue kept low: (0.9, 0.5, 0.1) passes, the paler (0.9, 0.8, 0.6)
// does not.
bool Orange(const Color& c) { return c.r > 0.6f && c.r > c.g && c.g > c.b && c.b < 0.45f; }
// The ground's base colour (0.55, 0.52, 0.47) is grey enough for both channel checks, but its luma
// of about 0.52 is under the limit.
bool LightGrey(const Color& c) { return Luma(c) > 0.55f && std::fabs(c.r - c.b) < 0.12f && std::fabs(c.r - c.g) < 0.12f; }
// The margin of 0.08 is wider than the 0.06 that Count asks of a changed pixel, so whatever is
// darker here also counts as changed there.
bool Darker(const Color& now, const Color& empty) { return Luma(now) < Luma(empty) - 0.08f; }

// Each test goes through the same steps: start GL or skip, let Stage build the scene and shoot it
// empty, add the car, then run frames and compare later shots with the empty one.
class CarEffectsRenderTest : public Engine::Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        App::RegisterGameTypes();
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = IRONHOWL_BAKED_CONTENT_DIR;
        Engine::Application::Configure(info);
        // Stage loads the tyre-mark material by a path under this root.
        Engine::Resources::SetRoot(Testing::BakedResources());
        for (const char* key : kBundles) ASSERT_TRUE(Utils::AssetBundles::LoadBundle(key)) << key;
        physics_ = Engine::PhysicsWorld::Install(*runtime_);
        audio_ = Engine::AudioSystem::Install(*runtime_, {Engine::AudioMode::Silent});
        Engine::Random::InitState(3);  // the fire's flicker and the detonation's turn
    }
    void TearDown() override {
        RenderTest::TearDown();
        for (const char* key : kBundles) Utils::AssetBundles::UnloadBundle(key, false);
        // The root is set through a static call and would outlast the fixture, so it is cleared
        // for the tests that follow.
        Engine::Resources::SetRoot({});
    }
    // The GL backend at a size worth looking at; false (skip) without a context.
    bool StartLargeGl() {
        // The last argument, 0, keeps a video driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::RenderOptions options = Options(Engine::RenderBackendKind::OpenGL);
        options.width = kShotWidth, options.height = kShotHeight;
        try {
            // Install throws when no context can be made. The exception becomes the skip reason,
            // so such a machine skips the tests instead of failing them.
            render_ = Engine::RenderSystem::Install(*runtime_, options);
            return true;
        } catch (const std::exception& e) {
            skipReason_ = std::string("no GL context (") + e.what() + ")";
            return false;
        }
    }

    // Lit ground with a collider, the scene's tyre-mark object and the camera; the empty frame.
    Frame Stage(const std::string& name, const Vector3& cameraAt, const Vector3& lookAt) {
        using namespace Engine::Testing;
        AddCamera(cameraAt, Engine::Quaternion::LookRotation(lookAt - cameraAt));
        AddSun({50, -30, 0});
        AddRenderer(Engine::PrimitiveMeshes::Plane(200), ColorMaterial({0.55f, 0.52f, 0.47f, 1}));
        // Centred half a unit down with a height of 1, the box has its top at y = 0.
        Box("Ground collider", {0, -0.5f, 0}, {200, 1, 200});
        Engine::GameObject* marks = Engine::GameObject::Create("Skidmarks");
        marks->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Engine::Resources::Load<Engine::MaterialAsset>("effects/skidmarks.mat"));
        marks->AddComponent<VeltraSkidmarks>();
        // Taken before any car is added. It is the picture that Count compares with, so the camera
        // and the light have to stay as they are afterwards.
        return Capture(name + "_0");
    }
    // Records a failure and returns null when the template cannot be loaded, so callers have to
    // check the car before they use it.
    VeltraCarControllerV2* Sedan(const Vector3& at, float heading) {
        auto asset = Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>("cars", "Sedan");
        EXPECT_TRUE(asset);
        if (!asset) return nullptr;
        auto* car = asset->Instantiate(at, Engine::Quaternion::Euler(0, heading, 0))->GetComponent<VeltraCarControllerV2>();
        car->DerbyMode = false;  // nobody drives: the test moves it
        return car;
    }
    void Seconds(double s, const std::function<void()>& everyFrame = nullptr) {
        // Seconds become frames at 60 a second. The added 0.5 rounds to the nearest frame, so a
        // product just under 36 does not lose one in the cast.
        for (int frame = 0; frame < static_cast<int>(s * 60.0 + 0.5); ++frame) {
            if (everyFrame) everyFrame();
            runtime_->RunFrame();
        }
    }
    // Changed pixels (against the empty scene) that look right.
    static int Count(const Frame& now, const Frame& empty, const std::function<bool(const Color&, const Color&)>& looks) {
        // Both frames must have the same size, as the empty one is read at the coordinates of the
        // other.
        int n = 0;
        for (int y = 0; y < now.image.height(); ++y)
            for (int x = 0; x < now.image.width(); ++x) {
                const Color a = now.At(x, y), b = empty.At(x, y);
                // A pixel counts as changed by brightness or by tint. Red up 0.1 and blue down 0.1
                // moves the luma by only about 0.02, but the two differences add up to 0.2 and
                // pass 0.12.
                const bool changed = std::fabs(Luma(a) - Luma(b)) > 0.06f || std::fabs(a.r - b.r) + std::fabs(a.b - b.b) > 0.12f;
                n += changed && looks(a, b);
            }
        return n;
    }

    // Destroyed after TearDown, audio first and then physics, and before the members of
    // RenderTest.
    std::unique_ptr<Engine::PhysicsWorld> physics_;
    std::unique_ptr<Engine::AudioSystem> audio_;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave the helper and the test would go on.
#define START_GL_OR_SKIP() \
    if (!StartLargeGl()) GTEST_SKIP() << skipReason_

TEST_F(CarEffectsRenderTest, ASlideSmokesAtTheWheelsAndLeavesTyreMarks) {
    START_GL_OR_SKIP();
    const Frame empty = Stage("car_slide", {2, 9, -9}, {2, 0, 3});
    VeltraCarControllerV2* car = Sedan({-6, 0.3f, 0}, 30);
    ASSERT_TRUE(car);
    Seconds(1.0);
    // Thrown sideways into a turn, as a ram or a handbrake turn does.
    const auto slide = [car] {
        // Set again before every frame of the slide, so that tyre grip cannot end it. The vertical
        // speed is passed through, which leaves gravity and the suspension at work.
        car->rigid->SetVelocity(Vector3(6.5f, car->rigid->velocity().y, 2.0f));
        car->rigid->SetAngularVelocity({0, 1.2f, 0});
    };
    Seconds(0.6, slide);
    const Frame sliding = Capture("car_slide_1");
    EXPECT_GE(Count(sliding, empty, [](const Color& c, const Color&) { return LightGrey(c); }), 1000) << "tyre smoke";
    Seconds(0.5, slide);
    Capture("car_slide_2");
    car->transform()->SetPosition({80, 0.3f, 80});  // out of the picture: what it left behind
    // Gives the smoke time to clear, so that it does not hide the marks in the last shot.
    Seconds(2.5);
    const Frame after = Capture("car_slide_3");
    EXPECT_GE(Count(after, empty, Darker), 600) << "tyre marks";
    EXPECT_GT(Engine::World::Get().FindObjectOfType<VeltraSkidmarks>()->numMarks, 100);
}

TEST_F(CarEffectsRenderTest, ABadlyDamagedCarSmokesAndBurns) {
    START_GL_OR_SKIP();
    const Frame empty = Stage("car_burning", {-5, 3.5f, 9}, {0, 1, 0});
    VeltraCarControllerV2* car = Sedan({0, 0.3f, 0}, 20);
    ASSERT_TRUE(car);
    Seconds(1.0);
    // Takes nine tenths of the health: enough to set the car on fire while it is not yet a wreck.
    car->Damage(static_cast<int>(car->Health * 0.9f));
    // The fire dies down and flares up again: always there, big now and then; the smoke is dark.
    int smallest = 1 << 30, largest = 0, dark = 0;
    for (int shot = 1; shot <= 6; ++shot) {
        Seconds(0.5);
        const Frame burning = Capture("car_burning_" + std::to_string(shot));
        const int fire = Count(burning, empty, [](const Color& c, const Color&) { return Orange(c); });
        smallest = std::min(smallest, fire), largest = std::max(largest, fire);
        // Overwritten by each shot, so the check below is about the last one, 3 s after the
        // damage.
        dark = Count(burning, empty, Darker);
    }
    EXPECT_GE(smallest, 15) << "fire in every shot";
    EXPECT_GE(largest, 500) << "flaring up";
    EXPECT_GE(dark, 6000) << "dark smoke and the car";
}

TEST_F(CarEffectsRenderTest, AWreckExplodesAndItsDetonationClearsWithinThreeSeconds) {
    START_GL_OR_SKIP();
    const Frame empty = Stage("car_detonation", {-7, 5, -14}, {0, 2, 0});
    VeltraCarControllerV2* car = Sedan({0, 0.3f, 0}, 20);
    ASSERT_TRUE(car);
    Seconds(1.0);
    car->rigid->SetVelocity({0, 0, 5});  // rolling: the throw follows the speed
    // The cast drops the fraction and the 1 more than makes up for it: a health of 99.6 gives a
    // damage of 100.
    car->Damage(static_cast<int>(car->Health) + 1);
    const auto orange = [](const Color& c, const Color&) { return Orange(c); };
    Seconds(0.1);
    EXPECT_GE(Count(Capture("car_detonation_1"), empty, orange), 1300) << "fireball";
    Seconds(0.3);
    EXPECT_GE(Count(Capture("car_detonation_2"), empty, orange), 8000) << "the fireball lights up the ground";
    Seconds(1.0);
    EXPECT_GE(Count(Capture("car_detonation_3"), empty, Darker), 8000) << "smoke";
    // Brings the time since the damage to 0.1 + 0.3 + 1 + 2 = 3.4 s, past the 3 s after which the
    // detonation has to be gone.
    Seconds(2.0);
    Capture("car_detonation_4");
    EXPECT_FALSE(car->CarManager()->Effects()->detonation) << "removed 3 s after the wreck";
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle
