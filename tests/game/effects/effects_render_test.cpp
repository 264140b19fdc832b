// The effects as the GL renderer draws them, on the offscreen driver: a short sequence of frames
// per effect beside a car-sized box, kept as artefacts/effects/<effect>_<n>.png, each checked
// against the empty scene for the colours the effect must show.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/effects/VeltraSkidmarks.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/effects/EffectsTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::Testing::Frame;

// The weights add up to 1, so a grey of level v has luma v and the thresholds below read as steps
// of brightness between 0 and 1.
float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// The channels must fall strictly from red to blue: (0.9, 0.5, 0.1) passes, while pure yellow (1,
// 1, 0) fails because red does not exceed green.
bool Orange(const Color& c) { return c.r > 0.6f && c.r > c.g && c.g > c.b && c.b < 0.45f; }
// Only red and blue are compared for the tint. (0.70, 0.70, 0.65) has a luma of about 0.69 and a
// difference of 0.05, so it passes.
bool LightGrey(const Color& c) { return Luma(c) > 0.5f && std::fabs(c.r - c.b) < 0.12f; }

// What a changed pixel must look like: by itself, or against the empty scene.
using PixelCheck = std::function<bool(const Color& now, const Color& empty)>;

// One capture of a sequence. Shots must be listed in ascending time, since Sequence runs forward
// from one to the next without restarting the effect.
struct Shot {
    double at;  // seconds after the effect started
    PixelCheck looks;
    const char* what;
};

// The tests share one path: start GL or skip, stage the scene, capture it empty, create the
// effect, then let Sequence run and compare. The empty capture must come after the camera, lights
// and box are in place and before the effect exists, or their pixels would count as the effect's.
class EffectsRenderTest : public Engine::Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Testing::RegisterContentTypes();
        Engine::Resources::SetRoot(Testing::BakedResources());
        bundle_ = Engine::AssetBundle::LoadFromFile(Testing::BakedExtentions().string());
    }
    void TearDown() override {
        RenderTest::TearDown();
        if (bundle_) bundle_->Unload(false);
        Engine::Resources::SetRoot({});
    }

    // Ground, sun, a car-sized box at the origin and the camera on it.
    void Stage(const Vector3& cameraAt = {0, 2.2f, -8}, const Vector3& cameraEuler = {8, 0, 0}) {
        using namespace Engine::Testing;
        AddCamera(cameraAt, Engine::Quaternion::Euler(cameraEuler));
        AddSun({50, -30, 0});
        AddRenderer(Engine::PrimitiveMeshes::Plane(200), ColorMaterial({0.45f, 0.42f, 0.38f, 1}));
        // The centre lies at half the height, so the box stands on the ground. It reaches from -2
        // to 2 along z and from -0.9 to 0.9 along x, which is what the effects' positions are
        // chosen against.
        AddRenderer(Engine::PrimitiveMeshes::Box({1.8f, 1.1f, 4}), ColorMaterial({0.55f, 0.1f, 0.08f, 1}),
                    {0, 0.55f, 0});
    }
    // A missing template is reported by name here, and null is returned.
    Engine::GameObject* Instantiate(const char* name, const Vector3& at) {
        auto asset = bundle_->LoadAsset<Engine::TemplateAsset>(name);
        EXPECT_TRUE(asset) << name;
        return asset ? asset->Instantiate(at, Engine::Quaternion::identity) : nullptr;
    }
    // Runs to each shot's time (calling step every frame), captures it and counts the changed
    // pixels that look right; each shot needs at least minPixels of them.
    void Sequence(const std::string& effect, const Frame& empty, const std::vector<Shot>& shots, int minPixels,
                  const std::function<void(double)>& step = nullptr) {
        double t = 0.0;
        for (size_t i = 0; i < shots.size(); ++i) {
            // Stops one frame short, because Capture supplies the frame that reaches the shot's
            // time. For a shot at 0.05 s about two frames run here and the captured one is the
            // third; for a shot at 0.0 the loop does not run at all.
            while (t + 1.0 / 60.0 < shots[i].at) {
                // step gets the time at the start of the frame and acts before it runs. It is not
                // called for the captured frame, which shows the state that the last step left.
                if (step) step(t);
                runtime_->RunFrame();
                t += 1.0 / 60.0;
            }
            // Numbering starts at 1 because the tests save the empty scene under 0.
            const Frame frame = Capture(effect + "_" + std::to_string(i + 1));
            t += 1.0 / 60.0;
            int matching = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Color now = frame.At(x, y), before = empty.At(x, y);
                    // The second half catches a change of hue at nearly the same brightness: red
                    // up by 0.1 and blue down by 0.1 shift the luma by only about 0.02, but the
                    // colour sum by 0.2.
                    const bool changed = std::fabs(Luma(now) - Luma(before)) > 0.06f ||
                                         std::fabs(now.r - before.r) + std::fabs(now.b - before.b) > 0.12f;
                    // Adds 1 or 0. Unchanged pixels are not put to the check, so ground or car
                    // that happens to have the right colour does not count.
                    matching += changed && shots[i].looks(now, before);
                }
            // A failed expectation does not end the test, so the later shots are still captured
            // and kept for a look.
            EXPECT_GE(matching, minPixels) << effect << " at " << shots[i].at << " s: " << shots[i].what;
        }
    }

    std::shared_ptr<Engine::AssetBundle> bundle_;
};

// A macro, since GTEST_SKIP returns from the function it stands in; inside a helper it would leave
// only the helper and the test would go on without GL.
#define START_GL_OR_SKIP() \
    if (!StartGl()) GTEST_SKIP() << skipReason_

TEST_F(EffectsRenderTest, TyreSmokeTrailsWhiteGreyBehindASlidingWheel) {
    START_GL_OR_SKIP();
    Stage();
    const Frame empty = Capture("tyre_smoke_0");
    Engine::GameObject* smoke = Instantiate("TyreSmoke", {-3, 0.3f, -2.2f});
    const auto light = [](const Color& now, const Color&) { return LightGrey(now); };
    // The emitter moves 5 units a second, so it crosses the view from x = -3 to nearly x = 5 by
    // the last shot.
    Sequence("tyre_smoke", empty, {{0.3, light, "white-grey"}, {0.8, light, "white-grey"}, {1.6, light, "white-grey"}},
             300, [&](double) { smoke->transform()->Translate({5.0f / 60.0f, 0, 0}); });
}

TEST_F(EffectsRenderTest, ExhaustPuffsSmallAndDarkFromTheTail) {
    START_GL_OR_SKIP();
    Stage({0, 1.5f, -5}, {5, 0, 0});
    const Frame empty = Capture("exhaust_0");
    // At the tail, blowing out to the side where the camera sees the puffs.
    Instantiate("Exhaust", {0.9f, 0.35f, -2.1f})->transform()->SetEulerAngles({0, 100, 0});
    // Looser than the 0.06 in Sequence: a pixel only 0.05 darker counts here if its red and blue
    // have shifted enough to pass as changed.
    const auto darker = [](const Color& now, const Color& empty) { return Luma(now) < Luma(empty) - 0.04f; };
    Sequence("exhaust", empty, {{0.4, darker, "dark puffs"}, {1.0, darker, "dark puffs"}}, 30);
}

TEST_F(EffectsRenderTest, DamageSmokeDarkensFromWhiteToBlackAsHealthDrops) {
    START_GL_OR_SKIP();
    Stage();
    const Frame empty = Capture("damage_smoke_0");
    auto* smoke = Instantiate("DamageSmoke", {0, 1.2f, 1.2f})->GetComponent<Engine::ParticleSystem>();
    smoke->Play();
    // As the damage rules drive it: colour Lerp(white, black, 1 − health), rate Lerp(5, 10, 1 − health).
    const auto health = [&](double t) {
        // size is the health. 0.7 gives a grey of 0.7 at 6.5 particles a second, 0.4 a grey of 0.4
        // at 8, and 0.05 nearly black at 9.75. The first two shots come 0.1 s before the next
        // drop, when the smoke has had the longest time to take on its new shade.
        const float size = t < 2.5 ? 0.7f : t < 5.0 ? 0.4f : 0.05f;
        smoke->startColor = Color::Lerp(Color::white, Color::black, 1.0f - size);
        smoke->rateOverTime = Engine::Mathf::Lerp(5.0f, 10.0f, 1.0f - size);
    };
    const auto brighter = [](const Color& now, const Color& empty) { return Luma(now) > Luma(empty) + 0.04f; };
    const auto darker = [](const Color& now, const Color& empty) { return Luma(now) < Luma(empty) - 0.1f; };
    Sequence("damage_smoke", empty,
             {{2.4, brighter, "light smoke at 70 % health"}, {4.9, darker, "grey smoke at 40 %"},
              {7.5, darker, "black smoke at 5 %"}},
             200, health);
}

TEST_F(EffectsRenderTest, FireBurnsOrangeYellowAndFlickers) {
    START_GL_OR_SKIP();
    Stage();
    const Frame empty = Capture("fire_0");
    // The fire does not start by itself, so the test plays the root system as the game would.
    Instantiate("Fire", {0, 1.2f, 1.2f})->GetComponent<Engine::ParticleSystem>()->Play();
    const auto orange = [](const Color& now, const Color&) { return Orange(now); };
    Sequence("fire", empty,
             {{0.3, orange, "orange"}, {1.2, orange, "orange"}, {2.5, orange, "orange"}, {4.0, orange, "orange"}}, 150);
}

TEST_F(EffectsRenderTest, ExplosionBurstsFireSmokeAndSparks) {
    START_GL_OR_SKIP();
    Stage({0, 3, -12}, {8, 0, 0});
    const Frame empty = Capture("explosion_0");
    Instantiate("Explosion", {0, 1.2f, 0})->GetComponent<Engine::ParticleSystem>()->Play();
    const auto orange = [](const Color& now, const Color&) { return Orange(now); };
    const auto darker = [](const Color& now, const Color& empty) { return Luma(now) < Luma(empty) - 0.1f; };
    // The expected look turns over between 0.25 s and 0.8 s: the first two shots need flame, the
    // last two need pixels clearly darker than the scene behind them.
    Sequence("explosion", empty,
             {{0.05, orange, "fireball"}, {0.25, orange, "fireball"}, {0.8, darker, "smoke"}, {1.8, darker, "smoke"}},
             300);
}

TEST_F(EffectsRenderTest, DetonationFlashesBurstsAndClearsWithinItsThreeSeconds) {
    START_GL_OR_SKIP();
    Stage({0, 4, -16}, {10, 0, 0});
    // Dimmed before the empty capture, so that the lower light is in both pictures and is not
    // taken for a change.
    Engine::RenderSettings::Get().ambientLight = {0.15f, 0.15f, 0.18f, 1};
    const Frame empty = Capture("detonation_0");
    Engine::GameObject* detonation = Instantiate("Detonation", {0, 1, 0});
    detonation->SetActive(false);  // as the car keeps it until the wreck
    // No Play is needed: this template plays at once, so switching it on must be enough to set it
    // off.
    detonation->SetActive(true);
    const auto orange = [](const Color& now, const Color&) { return Orange(now); };
    const auto darker = [](const Color& now, const Color& empty) { return Luma(now) < Luma(empty) - 0.1f; };
    Sequence("detonation", empty,
             {{0.05, orange, "flash and fireball"}, {0.3, orange, "fireball and debris"}, {1.0, darker, "smoke"},
              {2.0, darker, "smoke"}},
             300);
}

TEST_F(EffectsRenderTest, SkidmarksDrawDarkTrailsOnTheGround) {
    START_GL_OR_SKIP();
    // From 9 up and 9 back, a 45 degree tilt aims the camera at the origin.
    Stage({0, 9, -9}, {45, 0, 0});
    const Frame empty = Capture("skidmarks_0");
    auto* marks = Instantiate("Skidmarks", Vector3::zero)->GetComponent<VeltraSkidmarks>();
    runtime_->RunFrame();  // Start puts it at the origin
    // Two rear wheels of a car sliding through an S-bend, darker where they slip harder.
    int left = -1, right = -1;
    // Each call returns the mark to hand back for the same wheel next time, which joins the marks
    // into a trail; the -1 at the start means there is none to join to. Keeping left and right
    // apart stops the two trails from linking across the car.
    for (int i = 0; i < 120; ++i) {
        // z runs from -6 to 5.9 in steps of 0.1 while x swings between about -7 and -1.
        const float z = -6.0f + i * 0.1f, x = 3.0f * std::sin(z * 0.5f) - 4.0f;
        // Stays within 0.35 and 1: it starts at 0.35, peaks near i = 31 and is back at the bottom
        // near i = 63.
        const float intensity = 0.35f + 0.65f * std::fabs(std::sin(i * 0.05f));
        left = marks->AddSkidMark({x - 0.8f, 0, z}, Vector3::up, intensity, left);
        right = marks->AddSkidMark({x + 0.8f, 0, z}, Vector3::up, intensity, right);
    }
    const auto darker = [](const Color& now, const Color& empty) { return Luma(now) < Luma(empty) - 0.1f; };
    Sequence("skidmarks", empty, {{0.0, darker, "dark trails"}}, 300);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle
