// The car's sounds, tyre smoke, exhaust and damage-effect switches on code-built cars, driven
// through the real frame loop with a silent audio system.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/Scene.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;
using Engine::Testing::ToneClip;

// A contact at the car's nose at the given relative speed, on the car's own hull.
Engine::Collision Contact(VeltraCarControllerV2& car, float relativeSpeed) {
    Engine::Collision c;
    // The velocity and the contact normal both point backwards, which makes a head-on hit whose
    // speed is exactly relativeSpeed: 8 gives (0, 0, -8).
    c.relativeVelocity = Vector3(0, 0, -relativeSpeed);
    // The offset is in world axes, so the point lies at the nose for a car that faces +z.
    c.contacts.push_back({car.transform()->position() + Vector3(0, 0.5f, 2.0f), Vector3::back, 0.0f,
                          car.gameObject()->GetComponent<Engine::Collider>(), nullptr});
    return c;
}

// The shared base for the sound, exhaust and smoke tests: a silent audio system, a ground to stand
// on and two empty scenes. SoundCar builds the car and Sources finds what it is playing.
class SoundsTest : public VehicleTest {
protected:
    SoundsTest() : audio_(Engine::AudioSystem::Install(runtime(), {Engine::AudioMode::Silent})) {
        Engine::Testing::Ground();
        // The scenes are empty, so loading one changes the active scene's name without bringing
        // objects of its own.
        for (const char* name : {"Menu", "Game"}) Engine::SceneManager::RegisterScene(name, [](Engine::Scene&) {});
        // A fixed seed makes random choices come out the same on each run.
        Engine::Random::InitState(5);
    }
    void LoadScene(const char* name) {
        Engine::SceneManager::LoadScene(name);
        Frames(1);
    }
    // A car with every clip, at the sound level of a match.
    VeltraCarControllerV2* SoundCar(const Vector3& at = Vector3::zero) {
        VeltraCarControllerV2* car = BuildCar("Car", at);
        // This level comes back in the tests as the sources' minDistance of 0.7.
        car->maxSoundVolume = 0.7f;
        car->engineClip = ToneClip(1.0f, 22050, 50.0f);
        car->skidClip = ToneClip(1.0f, 22050, 1100.0f);
        car->engineStartClip = ToneClip(1.5f);
        // The two lengths differ, so a test that waits for a crash to end has to allow for the
        // longer one, 0.8 seconds.
        car->crashClips = {ToneClip(0.6f), ToneClip(0.8f)};
        car->gearShiftingClips = {ToneClip(0.3f)};
        return car;
    }
    // The live sources on children of the car named for a sound.
    static std::vector<Engine::AudioSource*> Sources(const VeltraCarControllerV2& car, const std::string& name) {
        // Looks at direct children only and skips objects already marked for destruction, so a
        // finished one-shot counts as gone even while its object still exists. Sources come back
        // in child order.
        std::vector<Engine::AudioSource*> found;
        for (const Engine::Transform* child : car.transform()->children())
            if (child->gameObject()->name() == name && !child->gameObject()->IsDestroyPending())
                if (auto* source = child->gameObject()->GetComponent<Engine::AudioSource>()) found.push_back(source);
        return found;
    }
    // A member of the derived fixture, so it is destroyed before the members of VehicleTest.
    std::unique_ptr<Engine::AudioSystem> audio_;
};

TEST_F(SoundsTest, TheEngineAndSquealLoopsHangBelowTheCarSilentUntilDrivingRaisesThem) {
    VeltraCarControllerV2* car = SoundCar();
    Frames(1);
    for (const char* name : {"engineSound", "skidSound"}) {
        const auto sources = Sources(*car, name);
        ASSERT_EQ(sources.size(), 1u) << name;
        const Engine::AudioSource& s = *sources[0];
        EXPECT_TRUE(s.loop && s.isPlaying()) << name;
        EXPECT_FLOAT_EQ(s.spatialBlend, 1.0f) << name;
        EXPECT_FLOAT_EQ(s.minDistance, 0.7f) << name << ": the sound level";
        EXPECT_LT(Vector3::Distance(s.transform()->position(), car->transform()->position()), 1e-4f) << name;
    }
    // The car's own handles must refer to the very sources found among its children, not to a
    // second pair.
    EXPECT_EQ(car->engineSound.Get(), Sources(*car, "engineSound")[0]);
    EXPECT_EQ(car->skidSound.Get(), Sources(*car, "skidSound")[0]);
    EXPECT_FLOAT_EQ(car->skidSound->volume, 0.0f);
}

// Engine loop volume and pitch: towards Clamp(throttle, 0.35, 0.85) and the rpm's pitch while the
// car drives, both towards 0 once it cannot be controlled.
TEST_F(SoundsTest, TheEngineLoopFollowsThrottleAndRpmAndFadesWithoutControl) {
    VeltraCarControllerV2* car = SoundCar();
    Seconds(2.0);
    // The pitch the loop should settle at, recomputed from the car's current rpm on each call.
    // With a minimum of 1000 and a maximum of 7000, for example, 1000 rpm gives (1000 - 800) /
    // 8000 = 0.025 and so a pitch of 1.025.
    const auto rpmPitch = [car] {
        return Engine::Mathf::Lerp(1.0f, 2.0f, (car->engineRPM - car->minEngineRPM / 1.25f) / (car->minEngineRPM + car->maxEngineRPM));
    };
    EXPECT_NEAR(car->engineSound->volume, 0.35f, 0.01f) << "idle";
    EXPECT_NEAR(car->engineSound->pitch, rpmPitch(), 0.01f);
    const float idlePitch = car->engineSound->pitch;

    Hold("Vertical", 1.0f);
    Seconds(3.0);
    EXPECT_NEAR(car->engineSound->volume, 0.85f, 0.03f) << "full throttle (each gear change cuts it for a moment)";
    EXPECT_GT(car->engineSound->pitch, idlePitch + 0.1f);
    // The tolerance is ten times that at idle, because the rpm keeps changing under throttle while
    // the pitch is still moving towards it.
    EXPECT_NEAR(car->engineSound->pitch, rpmPitch(), 0.1f);

    // The throttle stays held, so the fade below comes from the loss of control and not from a
    // released pedal.
    car->KillOrStartEngine(false);
    float volume = car->engineSound->volume, pitch = car->engineSound->pitch;
    // Comparing each second with the one before shows a gradual fade; a sudden cut to zero would
    // fail in the second round.
    for (int second = 0; second < 3; ++second) {
        Seconds(1.0);
        EXPECT_LT(car->engineSound->volume, volume);
        EXPECT_LT(car->engineSound->pitch, pitch);
        volume = car->engineSound->volume, pitch = car->engineSound->pitch;
    }
    EXPECT_LT(volume, 0.05f);
    EXPECT_LT(pitch, 0.1f);
}

// The squeal's volume from the front right and rear right wheels' slip.
TEST_F(SoundsTest, SquealVolumeFollowsTheRightWheelsSlip) {
    // An empty volume means the slip is too small to squeal, which is a different answer from a
    // volume of zero.
    struct Case {
        const char* what;
        float frontSideways, rearSideways, frontForward, rearForward;
        std::optional<float> volume;
    };
    // The rear wheel's sideways slip counts for a fifth: 1.0 / 5 = 0.2. In the last row the parts
    // would add up to 0.5 + 0.2 + 0.4 + 0.3 = 1.4, so the expected 1.0 shows the upper limit.
    const Case cases[] = {
        {"rear sideways 1.0 alone, damped by 5", 0, 1.0f, 0, 0, 0.2f},
        {"front sideways 0.3 alone", 0.3f, 0, 0, 0, 0.3f},
        {"sliding left counts the same", -0.3f, 0, 0, 0, 0.3f},
        {"sideways 0.25 does not squeal", 0.25f, 0.25f, 0, 0, std::nullopt},
        {"forward 0.7 does not squeal", 0, 0, 0.7f, 0.7f, std::nullopt},
        {"rear wheelspin 0.8", 0, 0, 0, -0.8f, 0.8f},
        {"everything at once is at most 1", 0.5f, 1.0f, 0.4f, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        Engine::WheelHit front, rear;
        front.sidewaysSlip = c.frontSideways, front.forwardSlip = c.frontForward;
        rear.sidewaysSlip = c.rearSideways, rear.forwardSlip = c.rearForward;
        const std::optional<float> volume = VeltraCarControllerV2::SquealVolume(front, rear);
        // This has to stop the test on a mismatch, because the comparison below reads both
        // optionals after testing just one of them.
        ASSERT_EQ(volume.has_value(), c.volume.has_value()) << c.what;
        if (volume) {
            EXPECT_NEAR(*volume, *c.volume, 1e-6f) << c.what;
        }
    }
}

TEST_F(SoundsTest, ASlidingCarSquealsAndTheSquealFadesOutOverOneSecondOnceItStops) {
    VeltraCarControllerV2* car = SoundCar();
    Seconds(1.0);
    car->rigid->SetVelocity({9, 0, 0});
    Frames(5);
    EXPECT_GT(car->skidSound->volume, 0.5f) << "sideways at 9 m/s";
    const float loud = car->skidSound->volume;
    car->rigid->SetVelocity(Vector3::zero);
    car->rigid->SetIsKinematic(true);  // stands: no slip, no speed
    Seconds(0.5);
    // The squeal loses 1.0 of volume per second, so a loudness of 0.9 is down to 0.4 after half a
    // second. The lower bound of zero matters when the squeal began close to 0.5.
    EXPECT_NEAR(car->skidSound->volume, std::max(0.0f, loud - 0.5f), 0.03f);
    // Together with the first half second this makes 1.02 seconds, just longer than a fade from
    // full volume takes.
    Seconds(0.52);
    EXPECT_FLOAT_EQ(car->skidSound->volume, 0.0f);
}

// The one-shots: each on its own child named for its sound, at its volume, gone with its clip.
struct OneShotCase {
    // Also used as the suffix of the generated test's name, so it must be unique and hold only
    // characters that a test name allows.
    const char* name;
    const char* source;
    float volume;
    // The longest clip that the trigger may pick, since the test waits this long before it expects
    // the source to be gone.
    float clipSeconds;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes through the car.
    void (*trigger)(VeltraCarControllerV2& car);
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const OneShotCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the existing fixture, so each one-shot case gets a new SoundsTest setup of
// its own.
class OneShots : public SoundsTest, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShots, PlayOnceOnTheirOwnChildAndRemoveItWhenTheClipEnds) {
    const OneShotCase& c = GetParam();
    VeltraCarControllerV2* car = SoundCar();
    Frames(1);
    c.trigger(*car);
    Frames(1);
    const auto sources = Sources(*car, c.source);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_FLOAT_EQ(sources[0]->volume, c.volume);
    EXPECT_FALSE(sources[0]->loop);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FLOAT_EQ(sources[0]->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(sources[0]->minDistance, 0.7f);
    // The small extra carries the clock past the end of the clip, so the removal has had frames to
    // happen in.
    Seconds(c.clipSeconds + 0.05);
    EXPECT_TRUE(Sources(*car, c.source).empty());
}

// The crash waits 0.8 seconds because either of the two crash clips, 0.6 or 0.8 long, may be
// playing.
INSTANTIATE_TEST_SUITE_P(Sounds, OneShots, ::testing::Values(
    OneShotCase{"Crash", "crashSound", 1.0f, 0.8f, [](VeltraCarControllerV2& car) { car.CarCrashSoundCollision(Contact(car, 8)); }},
    OneShotCase{"GearChange", "gearShiftingSound", 0.3f, 0.3f, [](VeltraCarControllerV2& car) {
        car.automaticGear = false;  // no shift back down of its own
        // ChangingGear is a routine that goes on over several frames, so it is handed to the car
        // to run.
        car.StartRoutine(car.ChangingGear(1));
    }},
    OneShotCase{"EngineStart", "engineStartSound", 1.0f, 1.5f, [](VeltraCarControllerV2& car) { car.KillOrStartEngine(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundsTest, OnlyAContactFasterThanTheLimitWithContactPointsAndClipsCrashes) {
    struct Case {
        const char* what;
        float relativeSpeed;
        bool points, clips;
        size_t crashes;
    };
    // The limit itself does not count: 5.0 is silent and 5.1 crashes. The last two rows use 20,
    // far above it, so the missing points or clips must be what keeps them silent.
    const Case cases[] = {
        {"at the limit 5", 5.0f, true, true, 0},
        {"just above, 5.1", 5.1f, true, true, 1},
        {"no contact points", 20.0f, false, true, 0},
        {"no crash clips", 20.0f, true, false, 0},
    };
    for (const Case& c : cases) {
        VeltraCarControllerV2* car = SoundCar();
        Frames(1);
        if (!c.clips) car->crashClips.clear();
        Engine::Collision contact = Contact(*car, c.relativeSpeed);
        if (!c.points) contact.contacts.clear();
        car->CarCrashSoundCollision(contact);
        // No frame runs between the call and this check, so the crash source has to be created
        // within the call itself.
        EXPECT_EQ(Sources(*car, "crashSound").size(), c.crashes) << c.what;
        Engine::Object::DestroyImmediate(car->gameObject());
    }
}

TEST_F(SoundsTest, AContactOnTheCarsParentObjectIsNoCrashOfThisCar) {
    Engine::GameObject* trailer = Engine::Testing::Box("Trailer", {0, 3, 0}, {2, 1, 2});
    VeltraCarControllerV2* car = SoundCar();
    // Passing true keeps the car where it stands in the world while it becomes a child of the
    // trailer.
    car->transform()->SetParent(trailer->transform(), true);
    Frames(1);
    Engine::Collision contact = Contact(*car, 10.0f);
    // The contact now names the parent's collider as the one that was hit. At speed 10, twice the
    // limit, nothing else about the contact would keep it silent.
    contact.contacts[0].thisCollider = trailer->GetComponent<Engine::Collider>();
    car->CarCrashSoundCollision(contact);
    EXPECT_TRUE(Sources(*car, "crashSound").empty());
}

TEST_F(SoundsTest, DrivingIntoAWallInAMatchCrashesOnce) {
    LoadScene("Game");
    Engine::Testing::Ground();
    AddSkidmarks();
    // The wall stands roughly ten metres ahead of the nose, so at 10 m/s the hit comes about a
    // second after the push. The shortest crash clip lasts 0.6 seconds, so its source is still
    // there when the test counts at 1.5 seconds.
    Engine::Testing::Box("Wall", {0, 1, 12}, {20, 2, 1});
    VeltraCarControllerV2* car = SoundCar();
    Seconds(1.0);
    car->rigid->SetVelocity({0, 0, 10});
    Seconds(1.5);
    EXPECT_EQ(Sources(*car, "crashSound").size(), 1u);
}

TEST_F(SoundsTest, AGearChangeWithoutClipsIsSilent) {
    VeltraCarControllerV2* car = SoundCar();
    car->gearShiftingClips.clear();
    Frames(1);
    car->StartRoutine(car->ChangingGear(1));
    Frames(1);
    // The gear change itself must still be under way; without this check a routine that gave up
    // early would pass as silent.
    EXPECT_TRUE(car->changingGear);
    EXPECT_TRUE(Sources(*car, "gearShiftingSound").empty());
}

// Exhaust: on below speed 20 while the car can be driven, puffing faster on the throttle.
TEST_F(SoundsTest, ExhaustPuffsFourASecondStandingTenAcceleratingAndStopsAtSpeedTwentyOrWithoutControl) {
    struct Case {
        const char* what;
        float throttle;
        float speed;  // set as a velocity in the car's speed unit
        bool control;
        bool emitting;
        float rate;
    };
    const Case cases[] = {
        {"standing", 0.0f, 0.0f, true, true, 4.0f},
        {"accelerating", 1.0f, 0.0f, true, true, 10.0f},
        {"rolling just below 20", 0.0f, 19.0f, true, true, 4.0f},
        {"at speed 20", 1.0f, 21.0f, true, false, 0.0f},
        {"without control", 1.0f, 0.0f, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        // High in the air and without gravity, the car touches nothing, so no ground contact
        // alters the velocity that the case sets.
        VeltraCarControllerV2* car = SoundCar({0, 20, 0});
        car->rigid->SetUseGravity(false);
        auto* exhaust = Engine::GameObject::Create("Exhaust")->AddComponent<Engine::ParticleSystem>();
        exhaust->transform()->SetParent(car->transform(), false);
        // Starting from zero means that a rate of 4 or 10 can only have been written by the car.
        exhaust->rateOverTime = 0.0f;
        car->exhaustGas = {exhaust};
        car->canControl = c.control;
        Hold("Vertical", c.throttle);
        Frames(2);
        // The car's speed unit is three to the metre per second: 19 becomes about 6.3 m/s and 21
        // becomes 7 m/s, one on each side of the switch at 20.
        car->rigid->SetVelocity({0, 0, c.speed / 3.0f});
        Frames(2);
        EXPECT_EQ(exhaust->emissionEnabled, c.emitting) << c.what;
        // The rate is compared only while the exhaust is on, as a switched-off emitter may keep an
        // old value.
        if (c.emitting) {
            EXPECT_FLOAT_EQ(exhaust->rateOverTime, c.rate) << c.what;
        }
        Engine::Object::DestroyImmediate(car->gameObject());
    }
}

// Adds a small particle template and a car that uses it for tyre smoke.
class TyreSmoke : public SoundsTest {
protected:
    TyreSmoke() {
        // Registered before the JSON is read, because the template names its component type as
        // text.
        Engine::RenderTypes::Register();
        Engine::AssetLoadContext context;
        context.source = "test tyre smoke";
        smoke_ = Engine::TemplateAsset::FromJson(
            nlohmann::json::parse(R"({"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {"rateOverTime": 30}}]})"),
            context);
    }
    // The switch and the template are set before the car's first frame, so they are in place when
    // it starts up. The second that follows lets it come to rest on its wheels.
    VeltraCarControllerV2* SmokingCar(bool isSmoke = true) {
        VeltraCarControllerV2* car = SoundCar();
        car->isSmoke = isSmoke;
        car->wheelSlipTemplate = smoke_;
        Seconds(1.0);
        return car;
    }
    // Counts the wheel emitters that are switched on, not the particles in the air.
    static int Emitting(const VeltraCarControllerV2& car) {
        return static_cast<int>(std::count_if(car._wheelParticles.begin(), car._wheelParticles.end(),
                                              [](const auto& smoke) { return smoke->emissionEnabled; }));
    }
    std::shared_ptr<Engine::TemplateAsset> smoke_;
};

TEST_F(TyreSmoke, EachWheelGetsItsOwnEmitterAtTheWheelOffUntilItSlips) {
    VeltraCarControllerV2* car = SmokingCar();
    ASSERT_EQ(car->_wheelParticles.size(), car->allWheelColliders.size());
    ASSERT_EQ(car->_wheelParticles.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        Engine::Transform* smoke = car->_wheelParticles[i]->transform();
        // The emitter is a child of its own wheel's collider with no offset, so it moves with that
        // wheel. Comparing by index also checks that both lists keep the same order.
        EXPECT_EQ(smoke->parent(), car->allWheelColliders[i]->transform());
        EXPECT_EQ(smoke->localPosition(), Vector3::zero);
    }
    EXPECT_EQ(Emitting(*car), 0) << "standing";
}

TEST_F(TyreSmoke, SlidingSmokesEveryWheelAndRollingStraightNone) {
    VeltraCarControllerV2* car = SmokingCar();
    Hold("Vertical", 1.0f);  // the exhaust check needs speed, so the car is driven to it
    Seconds(0.5);
    // The sideways 9 m/s is added to the current velocity, so the forward speed gained under
    // throttle is kept.
    car->rigid->SetVelocity(car->rigid->velocity() + Vector3(9, 0, 0));
    Frames(3);
    EXPECT_EQ(Emitting(*car), 4) << "sliding sideways";
    car->rigid->SetVelocity({0, 0, 3});
    // Without this, spin left over from the slide could go on turning the car and make the wheels
    // slip again.
    car->rigid->SetAngularVelocity(Vector3::zero);
    Hold("Vertical", 0.0f);
    Seconds(1.0);
    EXPECT_EQ(Emitting(*car), 0) << "rolling straight";
}

TEST_F(TyreSmoke, WithoutTheSmokeSwitchOrTemplateThereAreNoEmitters) {
    // The first car has the template but not the switch, the second the switch but not the
    // template; either one missing is enough to prevent the emitters.
    EXPECT_TRUE(SmokingCar(false)->_wheelParticles.empty());
    // Placed five metres to the side, as the first car is still standing at the origin.
    VeltraCarControllerV2* car = SoundCar({5, 0, 0});
    car->isSmoke = true;
    Seconds(1.0);
    EXPECT_TRUE(car->_wheelParticles.empty());
}

// The damage effects start switched by their flags; the showroom switches them all off and has
// no sound sources and no tyre smoke.
TEST_F(SoundsTest, DamageEffectsFollowTheirSwitchesAndTheShowroomHasNoneAndIsSilent) {
    for (const bool menu : {false, true}) {
        if (menu) LoadScene("Menu");
        VeltraCarControllerV2* car = SoundCar({menu ? 10.0f : 0.0f, 0, 0});
        auto system = [car](const char* name) -> Engine::Ref<Engine::ParticleSystem> {
            auto* ps = Engine::GameObject::Create(name)->AddComponent<Engine::ParticleSystem>();
            ps->transform()->SetParent(car->transform(), false);
            return ps;
        };
        car->smokes = {system("Smoke")}, car->fires = {system("Fire")}, car->explosions = {system("Explosion")};
        // The flags are set before the first frame, when the car applies them. Fires are off in
        // both rounds, so the smoke and the explosion are what tell the showroom from the match.
        car->isSmokes = true, car->isFires = false, car->isExploding = true;
        Frames(1);
        SCOPED_TRACE(menu ? "showroom" : "match");
        EXPECT_EQ(car->smokes[0]->gameObject()->activeSelf(), !menu);
        EXPECT_FALSE(car->fires[0]->gameObject()->activeSelf());
        EXPECT_EQ(car->explosions[0]->gameObject()->activeSelf(), !menu);
        EXPECT_EQ(Sources(*car, "engineSound").size(), menu ? 0u : 1u);
        if (menu) {
            // Even an explicit engine start must stay silent in the showroom, not just the loops
            // that are missing there.
            car->KillOrStartEngine(true);
            Frames(1);
            EXPECT_TRUE(Sources(*car, "engineStartSound").empty());
        }
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
