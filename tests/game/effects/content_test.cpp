// The effect, skidmark and sound content of the baked "extentions" bundle (and the sounds of the
// other places): every template reads without a warning and does what the game expects of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/LightFlash.h"
#include "game/effects/ParticleSystemUncsaledTime.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/effects/fire_wiggle.h"
#include "tests/engine/runtime/RuntimeFixture.h"
#include "tests/game/effects/EffectsTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

// Each test runs on a runtime stepped at 60 frames a second, with the resource root and the bundle
// set up in the constructor. log_ is a member, so it already exists when the constructor body
// registers the types and opens the bundle. A bundle that fails to open leaves bundle_ null, which
// both TearDown and Instantiate allow for.
class ContentTest : public Engine::Testing::RuntimeTest {
protected:
    ContentTest() : RuntimeTest(1.0 / 60.0) {
        Testing::RegisterContentTypes();
        Engine::Resources::SetRoot(Testing::BakedResources());
        bundle_ = Engine::AssetBundle::LoadFromFile(Testing::BakedExtentions().string());
    }
    // The resource root is set through a static call and would outlast the fixture, so the empty
    // path puts it back for whatever test runs next.
    void TearDown() override {
        RuntimeTest::TearDown();
        if (bundle_) bundle_->Unload(false);
        Engine::Resources::SetRoot({});
    }
    // Null stands for a bundle that did not open as well as for a template that could not be
    // loaded.
    Engine::GameObject* Instantiate(const std::string& name) {
        auto asset = bundle_ ? bundle_->LoadAsset<Engine::TemplateAsset>(name) : nullptr;
        return asset ? asset->Instantiate() : nullptr;
    }

    Testing::ProblemLog log_;
    std::shared_ptr<Engine::AssetBundle> bundle_;
};

// What the game expects of one template. systems counts the root's own particle system too, so a
// plain effect has 1 and the detonation's 4 are its root and three below it.
struct EffectCase {
    const char* name;
    bool playsAtOnce;  // the rest wait for the game to start them
    int systems;
    bool flashes;
};
// googletest finds this by argument-dependent lookup and prints the case by name in its messages.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

class EffectTemplates : public ContentTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectTemplates, InstantiateCleanlyAndEmitOnceStarted) {
    const EffectCase& c = GetParam();
    Engine::GameObject* effect = Instantiate(c.name);
    ASSERT_TRUE(effect);
    auto* root = effect->GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(root) << "the game starts an effect through the system on its root";
    const auto systems = effect->GetComponentsInChildren<Engine::ParticleSystem>();
    EXPECT_EQ(static_cast<int>(systems.size()), c.systems);
    // One frame lets a self-starting effect begin. isPlaying must be read before the Play below,
    // which would make it true for the waiting effects as well.
    Frames(1);
    EXPECT_EQ(root->isPlaying(), c.playsAtOnce);
    // Only the root is told to play, yet the loop below wants live particles in each system: for
    // the explosion, this one call has to set off all three.
    root->Play();
    Frames(15);  // a quarter second: the shortest-lived flash is still up
    for (const Engine::ParticleSystem* system : systems)
        EXPECT_GT(system->particleCount(), 0) << system->gameObject()->name();
    // The light and the component that drives it must be present together or absent together; only
    // the detonation has them.
    EXPECT_EQ(effect->GetComponentInChildren<Engine::Light>() != nullptr, c.flashes);
    EXPECT_EQ(effect->GetComponentInChildren<LightFlash>() != nullptr, c.flashes);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log_.messages.empty()) << log_.messages.front();
}

// The generator makes the template's name the end of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Effects, EffectTemplates,
                         ::testing::Values(EffectCase{"TyreSmoke", true, 1, false}, EffectCase{"Exhaust", true, 1, false},
                                           EffectCase{"DamageSmoke", false, 1, false}, EffectCase{"Fire", false, 1, false},
                                           EffectCase{"Explosion", false, 3, false},
                                           EffectCase{"Detonation", true, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, TheFireFlickersAndTheDetonationMovesOnThePauseScreen) {
    EXPECT_TRUE(Instantiate("Fire")->GetComponent<fire_wiggle>());
    EXPECT_TRUE(Instantiate("Detonation")->GetComponent<ParticleSystemUncsaledTime>());
}

TEST_F(ContentTest, SkidmarksDrawWithADarkBlendedMaterial) {
    Engine::GameObject* skidmarks = Instantiate("Skidmarks");
    ASSERT_TRUE(skidmarks);
    EXPECT_TRUE(skidmarks->GetComponent<VeltraSkidmarks>()->mesh());
    auto* renderer = skidmarks->GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    const Engine::Material& material = *renderer->sharedMaterial();
    EXPECT_TRUE(material.isBlended());
    // Bounding the largest channel keeps the colour near black whatever its tint: (0.10, 0.10,
    // 0.14) passes, (0.05, 0.05, 0.20) does not.
    EXPECT_LT(std::max({material.color.r, material.color.g, material.color.b}), 0.15f);
    EXPECT_GT(material.color.a, 0.5f);
    EXPECT_EQ(renderer->shadowCastingMode, Engine::ShadowCastingMode::Off);
    EXPECT_TRUE(log_.messages.empty()) << log_.messages.front();
}

// The cars' own sounds travel with the car templates; the interface click and the music are
// built-in resources, for the audio service that the first scene makes before any bundle loads.
TEST_F(ContentTest, TheGeneratedSoundsAreWhereTheirUsersLookForThem) {
    ASSERT_TRUE(bundle_);
    // The cars bundle lies beside the extentions bundle. It is a local of this test, so it is
    // unloaded at the end here and not in TearDown.
    const auto cars = Engine::AssetBundle::LoadFromFile((Testing::BakedExtentions().parent_path() / "cars").string());
    ASSERT_TRUE(cars);
    for (const char* name : {"engine_loop", "squeal_loop", "engine_start", "crash_01", "crash_02", "crash_03", "gear_01",
                             "gear_02", "boom_01", "boom_02", "boom_03"}) {
        // Inside a bundle a clip goes by its full asset path with the extension; the built-in ones
        // below are asked for without it.
        const auto clip = cars->LoadAsset<Engine::AudioClip>(std::string("assets/sounds/") + name + ".wav");
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
    }
    for (const char* name :
         {"click", "music_menu_01", "music_menu_02", "music_game_01", "music_game_02", "music_game_03"}) {
        const auto clip = Engine::Resources::Load<Engine::AudioClip>(std::string("sounds/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
        EXPECT_FALSE(bundle_->Contains(std::string(name) + ".wav")) << name << " is held twice";
    }
    cars->Unload(false);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle
