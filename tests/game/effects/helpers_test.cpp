// The small effect and scenery components: the flickering fire, particles on the pause screen,
// the explosion's light flash, the turning vane and the object that faces a target.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/effects/LightFlash.h"
#include "game/effects/ParticleSystemUncsaledTime.h"
#include "game/effects/fire_wiggle.h"
#include "game/effects/lookAt.h"
#include "game/effects/wind_rot.h"
#include "tests/engine/runtime/RuntimeFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The fixed frame of 1/60 s lets the tests below count time in frames: 30 frames are 0.5 s and
// 1800 are 30 s. The fixed random seed gives each test the same sequence of random numbers on
// every run, so bounds on random behaviour can be tight.
class HelpersTest : public Engine::Testing::RuntimeTest {
protected:
    HelpersTest() : RuntimeTest(1.0 / 60.0) { Engine::Random::InitState(11); }
    // The time scale is global and some tests here set it to 0. It goes back to 1 before the base
    // class tears down, or the next test would begin paused.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        RuntimeTest::TearDown();
    }
};

// Emission over 30 s as fractions of the initial rate: the lowest it dies down to and the highest
// it reaches (flaring, or settling back towards the initial rate).
struct FireCase {
    float fire_k;
    float lowestMin, lowestMax, highestMin, highestMax;
};
// GoogleTest picks this overload up by argument lookup and names the failing case with it, instead
// of dumping the struct's raw bytes.
void PrintTo(const FireCase& c, std::ostream* out) { *out << "fire_k " << c.fire_k; }

class FireWiggle : public HelpersTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireWiggle, DiesDownAndFlaresUpAgainWithinItsBounds) {
    const FireCase& c = GetParam();
    Engine::GameObject* go = Engine::GameObject::Create("Fire");
    auto* fire = go->AddComponent<Engine::ParticleSystem>();
    fire->rateOverTime = 40.0f;
    go->AddComponent<fire_wiggle>()->fire_k = c.fire_k;
    float lowest = 1e9f, highest = 0.0f, previous = fire->rateOverTime;
    int flares = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        Frames(1);
        const float rate = fire->rateOverTime / 40.0f;
        lowest = std::min(lowest, rate), highest = std::max(highest, rate);
        // A flare is a jump within a single frame of more than 0.3 × fire_k of the initial rate,
        // so 0.15 for fire_k 0.5. A slow climb back spreads over many frames and is not counted.
        flares += rate - previous > 0.3f * c.fire_k;
        previous = rate;
    }
    EXPECT_GE(lowest, c.lowestMin);
    EXPECT_LE(lowest, c.lowestMax);
    EXPECT_GE(highest, c.highestMin);
    EXPECT_LE(highest, c.highestMax);
    EXPECT_GE(flares, 3);
}

// The low band scales with fire_k: 0.4 to 0.45 becomes 0.2 to 0.225. The high one does not: at
// strength 1 it lies a tenth above the initial rate, at 0.5 just under it.
INSTANTIATE_TEST_SUITE_P(Strengths, FireWiggle,
                         ::testing::Values(FireCase{1.0f, 0.4f, 0.45f, 1.099f, 1.101f},
                                           FireCase{0.5f, 0.2f, 0.225f, 0.95f, 1.0f}));

struct PauseCase {
    bool component;
    float timeScale;
    float seconds;  // how far the effect has come after 0.5 s of real time
};
void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << (c.component ? "with" : "without") << " the component at time scale " << c.timeScale;
}

class PausedParticles : public HelpersTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedParticles, KeepMovingOnRealTimeOnlyWhilePaused) {
    const PauseCase& c = GetParam();
    Engine::GameObject* go = Engine::GameObject::Create("Effect");
    auto* system = go->AddComponent<Engine::ParticleSystem>();
    auto* child = Engine::GameObject::Create("Child")->AddComponent<Engine::ParticleSystem>();
    child->transform()->SetParent(go->transform());
    // Only the parent gets the component. The child has none of its own, so its clock can move
    // during a pause only if the parent's component carries it along.
    if (c.component) go->AddComponent<ParticleSystemUncsaledTime>();
    Frames(1);
    Engine::Time::SetTimeScale(c.timeScale);
    // The parent's time also serves as the child's starting point below, because both systems have
    // run for the same single frame.
    const float start = system->time();
    Frames(30);
    EXPECT_NEAR(system->time() - start, c.seconds, 0.02f);
    EXPECT_NEAR(child->time() - start, c.seconds, 0.02f) << "children move along";
}

// The case at time scale 1 guards against counting time twice: a component that added real time on
// top of the normal simulation would reach 1.0 s instead of 0.5 s.
INSTANTIATE_TEST_SUITE_P(Cases, PausedParticles,
                         ::testing::Values(PauseCase{true, 0.0f, 0.5f}, PauseCase{true, 1.0f, 0.5f},
                                           PauseCase{false, 0.0f, 0.0f}));

class Flash : public HelpersTest, public ::testing::WithParamInterface<float> {};

TEST_P(Flash, FadesOutOverItsDurationAndFlashesAgainWhenReactivated) {
    Engine::GameObject* go = Engine::GameObject::Create("Flash");
    auto* light = go->AddComponent<Engine::Light>();
    light->intensity = 4.0f;
    go->AddComponent<LightFlash>()->duration = 0.6f;
    // With the scale at 0 the same frame counts must give the same light, so the fade has to
    // follow real time.
    Engine::Time::SetTimeScale(GetParam());
    for (int round = 0; round < 2; ++round) {
        Frames(18);  // 0.3 s: half way, a quarter of the light
        // A quadratic fade gives 4 × 0.5² = 1 here. One frame earlier or later shifts that by
        // about 0.11, which the tolerance covers.
        EXPECT_NEAR(light->intensity, 1.0f, 0.15f);
        // 18 + 24 frames are 0.7 s, past the duration of 0.6 s, so the light must rest at exactly
        // 0.
        Frames(24);
        EXPECT_FLOAT_EQ(light->intensity, 0.0f);
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_FLOAT_EQ(light->intensity, 4.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, Flash, ::testing::Values(1.0f, 0.0f));

TEST_F(HelpersTest, WindRotTurnsItsObjectAboutItsOwnUpAxis) {
    // The tilt lays the object's own up axis on its side. Without it, a turn about the world's up
    // axis would give the same result and the test could not tell the two apart.
    const Quaternion tilt = Quaternion::Euler(0, 0, 90);
    Engine::GameObject* vane = Engine::GameObject::Create("Vane");
    vane->transform()->SetRotation(tilt);
    vane->AddComponent<wind_rot>();
    Frames(100);
    // Multiplying the turn on the right applies it in the object's own frame. The 5 degrees over
    // 100 frames come to 0.05 degrees a frame.
    EXPECT_LT(Quaternion::Angle(vane->transform()->rotation(), tilt * Quaternion::Euler(0, 5, 0)), 0.01f);
}

TEST_F(HelpersTest, LookAtFacesItsPlayerAsItMoves) {
    auto* watcher = Engine::GameObject::Create("Watcher")->AddComponent<lookAt>();
    Frames(1);
    EXPECT_LT(Quaternion::Angle(watcher->transform()->rotation(), Quaternion::identity), 0.01f) << "no player";
    Engine::GameObject* player = Engine::GameObject::Create("Player");
    watcher->player = player;
    // The watcher stays at the origin, so the player's position doubles as the direction it should
    // face.
    for (const Vector3& at : {Vector3(10, 0, 10), Vector3(-5, 2, 0)}) {
        player->transform()->SetPosition(at);
        Frames(1);
        EXPECT_LT(Vector3::Angle(watcher->transform()->forward(), at), 0.01f);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle
