/*
 * Checks how many particles a system emits, where they end up and when it counts as stopped, along
 * with the curves evaluated over a lifetime. The emission table steps a system directly through
 * Simulate, while the other system tests run whole frames so that movement, time scale and
 * playback state take part. Frames last a sixtieth of a second, which is where the expected counts
 * come from. Quality level and time scale are global, so tests set them explicitly around the work
 * that depends on them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"

namespace Engine::Testing {
namespace {

class ParticleSystemTest : public RenderTest {
protected:
    ParticleSystem* Emitter(float rate) {
        auto* ps = GameObject::Create("emitter")->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        // Long enough that nothing dies in the emission cases, so the particle count equals the
        // number emitted.
        ps->startLifetime = 100.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmissionFollowsRatesBurstsCapAndQuality) {
    struct Case {
        const char* name;
        int quality;
        float rate;
        std::vector<ParticleBurst> bursts;
        int maxParticles;
        float seconds;
        int expected;
    };
    // A burst lists its time, count, repeats and interval: {0.5, 10, 3, 1} fires at 0.5, 1.5 and
    // 2.5 s, giving 30. Low quality halves rate, bursts and cap alike: 20 / 2 + 30 / 2 = 25, and
    // in the last row a cap of 50 becomes 25 although 50 particles would be due.
    const Case cases[] = {
        {"rate", QualitySettings::High, 20, {}, 1000, 1.0f, 20},
        {"burst at start", QualitySettings::High, 0, {{0.0f, 30}}, 1000, 0.1f, 30},
        {"repeating burst", QualitySettings::High, 0, {{0.5f, 10, 3, 1.0f}}, 1000, 4.9f, 30},
        {"cap", QualitySettings::High, 100, {}, 25, 1.0f, 25},
        {"low quality halves", QualitySettings::Low, 20, {{0.0f, 30}}, 1000, 1.0f, 25},
        {"low quality halves the cap", QualitySettings::Low, 100, {}, 50, 1.0f, 25},
    };
    StartHeadless();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QualitySettings::SetQualityLevel(c.quality);
        ParticleSystem* ps = Emitter(c.rate);
        ps->bursts = c.bursts;
        ps->maxParticles = c.maxParticles;
        ps->Simulate(c.seconds);
        EXPECT_NEAR(ps->particleCount(), c.expected, 1);
    }
}

TEST_F(ParticleSystemTest, EmissionOverDistanceLeavesAnEvenTrail) {
    StartHeadless();
    ParticleSystem* ps = Emitter(0);
    ps->rateOverDistance = 2.0f;
    // Without speed or radius, each particle stays exactly on the path at the point where it was
    // emitted.
    ps->startSpeed = 0.0f;
    ps->shapeRadius = 0.0f;
    for (int i = 1; i <= 10; ++i) {
        ps->transform()->SetPosition({static_cast<float>(i), 0, 0});
        runtime_->RunFrame();
    }
    ASSERT_NEAR(ps->particleCount(), 18, 1) << "9 m moved after the first frame, 2 per metre";
    // World-space particles stay where they were emitted, half a metre apart along the path.
    std::vector<float> xs;
    for (const Particle& p : ps->particles()) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    // The first frame, at x = 1, only sets the starting point. Particles then appear at 1.5, 2.0
    // and so on up to 10.0, which makes 18, spread between frames rather than bunched at each
    // metre.
    EXPECT_NEAR(xs.front(), 1.5f, 0.01f);
    EXPECT_NEAR(xs.back(), 10.0f, 0.01f);
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.5f, 0.01f) << i;
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieThenReportsStopped) {
    StartHeadless();
    ParticleSystem* ps = Emitter(50);
    ps->startLifetime = 0.5f;
    runtime_->RunFrames(30);
    ASSERT_TRUE(ps->isPlaying());
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped()) << "particles still alive";
    // Forty frames are about 0.67 s, longer than the 0.5 s lifetime, so even a particle emitted
    // just before Stop() is gone.
    runtime_->RunFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    runtime_->RunFrames(10);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PausedGameFreezesScaledSystemsOnly) {
    StartHeadless();
    ParticleSystem* scaled = Emitter(60);
    ParticleSystem* unscaled = Emitter(60);
    unscaled->useUnscaledTime = true;
    Time::SetTimeScale(0.0f);
    runtime_->RunFrames(30);
    // The scale is global and is put back as soon as the frames have run. The unscaled system has
    // emitted 60 per second for half a second, hence 30.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_NEAR(unscaled->particleCount(), 30, 1);
}

// Particles that nobody looks at for a long time end exactly where looking every frame puts them.
TEST_F(ParticleSystemTest, UnwatchedParticlesEndWhereWatchedOnesDo) {
    struct Case {
        const char* name;
        ParticleSystemSimulationSpace space;
        float lifetime;
        int frames;
    };
    const Case cases[] = {
        {"world space, short lives, a long run", ParticleSystemSimulationSpace::World, 0.5f, 1500},
        {"local space, a turning emitter", ParticleSystemSimulationSpace::Local, 2.0f, 300},
        {"lives longer than the steps kept for them", ParticleSystemSimulationSpace::World, 100.0f, 1200},
    };
    StartHeadless();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No spread, no variation: the instances' own random sequences do not move particles.
        ParticleSystem* pair[2];
        for (ParticleSystem*& ps : pair) {
            ps = Emitter(20);
            ps->startLifetime = c.lifetime;
            ps->simulationSpace = c.space;
            ps->gravityModifier = 0.5f;
            ps->shapeRadius = 0.0f;
            ps->shapeAngle = 0.0f;
        }
        for (int frame = 0; frame < c.frames; ++frame) {
            // Both emitters take the same pose before the frame runs, so reading the particles is
            // the one thing that differs between them.
            for (ParticleSystem* ps : pair)
                ps->transform()->SetPositionAndRotation({0.01f * frame, 0.0f, 0.02f * frame},
                                                        Quaternion::Euler(0.0f, 0.5f * frame, 0.0f));
            runtime_->RunFrame();
            // The call is made for its effect: asking for the particles each frame is what makes
            // this system the watched one. The other is first read after the loop and has to catch
            // up on the whole run.
            pair[0]->particles();
        }
        const auto& watched = pair[0]->particles();
        const auto& unwatched = pair[1]->particles();
        ASSERT_EQ(watched.size(), unwatched.size());
        ASSERT_FALSE(watched.empty());
        for (size_t i = 0; i < watched.size(); ++i) {
            // Equality is exact on purpose. Catching up must repeat the same steps with the same
            // rounding, as one long step would drift slightly.
            EXPECT_EQ(watched[i].age, unwatched[i].age) << i;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(watched[i].position[axis], unwatched[i].position[axis]) << i;
                EXPECT_EQ(watched[i].velocity[axis], unwatched[i].velocity[axis]) << i;
            }
        }
        // Removes both emitters so they do not keep running through the next case's frames.
        for (ParticleSystem* ps : pair) Object::DestroyImmediate(ps->gameObject());
    }
}

TEST(LifetimeCurves, InterpolateBetweenKeysAndHoldBeyondThem) {
    Gradient fade;
    // Gradient keys hold the value first and then the time, while the curve's keys below hold the
    // time first.
    fade.colorKeys = {{Color::white, 0.0f}, {Color::red, 0.5f}, {Color::black, 1.0f}};
    fade.alphaKeys = {{1.0f, 0.2f}, {0.0f, 0.8f}};
    LinearCurve grow;
    grow.keys = {{0.0f, 0.5f}, {1.0f, 2.0f}};
    struct Case {
        float t;
        Color color;
        float size;
    };
    // At 0.25 the colour is halfway from white to red, alpha is 1 - 0.05 / 0.6 = 0.9167 and size
    // is 0.5 + 0.25 * 1.5 = 0.875. At 0.9 red has faded to 0.2, while alpha is already past its
    // last key and holds 0.
    for (const Case c : {Case{-1.0f, Color::white, 0.5f}, Case{0.25f, {1.0f, 0.5f, 0.5f, 0.9166667f}, 0.875f},
                         Case{0.5f, {1.0f, 0.0f, 0.0f, 0.5f}, 1.25f}, Case{0.9f, {0.2f, 0.0f, 0.0f, 0.0f}, 1.85f},
                         Case{2.0f, Color::black.WithAlpha(0.0f), 2.0f}}) {
        SCOPED_TRACE(c.t);
        const Color got = fade.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.color.r, 1e-4f);
        EXPECT_NEAR(got.g, c.color.g, 1e-4f);
        EXPECT_NEAR(got.a, c.color.a, 1e-4f);
        EXPECT_NEAR(grow.Evaluate(c.t), c.size, 1e-4f);
    }
    // Without keys both give the neutral value, white for a tint and 1 for a scale.
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::white);
    EXPECT_EQ(LinearCurve{}.Evaluate(0.3f), 1.0f);
}

}  // namespace
}  // namespace Engine::Testing
