// The sounds and effects the baked car templates carry, and the wreck and the E key using them.
#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "game/effects/EFFECTS.h"
#include "game/effects/VeltraWheelSkidmarks.h"
#include "game/vehicle/CarManager.h"
#include "tests/game/vehicle/TemplateFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

using CarEffectsTest = TemplateTest;

// The cars are checked one at a time on the same spot, each built from its baked template, run for
// one frame and removed before the next.
TEST_F(CarEffectsTest, EveryCarCarriesItsSoundsSmokeTyreMarksAndDetonation) {
    Engine::Testing::Ground();
    for (const CatalogCar& entry : CatalogCars()) {
        SCOPED_TRACE(entry.name);
        Engine::GameObject* root = Car(entry.fileName)->Instantiate(Vector3(0, 0.3f, 0), Engine::Quaternion::identity);
        Frames(1);
        auto* car = root->GetComponent<VeltraCarControllerV2>();
        ASSERT_TRUE(car);
        // The reference is tested before its length is read, so a missing clip fails the
        // expectation instead of being dereferenced.
        for (const auto* clip : {&car->engineClip, &car->skidClip, &car->engineStartClip}) EXPECT_TRUE(*clip && (*clip)->length() > 0.0f);
        EXPECT_EQ(car->crashClips.size(), 3u);
        EXPECT_EQ(car->gearShiftingClips.size(), 2u);
        ASSERT_TRUE(car->engineSound && car->skidSound);
        EXPECT_EQ(car->engineSound->clip, car->engineClip);
        EXPECT_TRUE(car->engineSound->isPlaying());

        // The expected count comes from the car's own colliders, so a car with more than four
        // wheels is held to the same rule.
        EXPECT_EQ(car->_wheelParticles.size(), car->allWheelColliders.size()) << "tyre smoke at every wheel";
        for (const auto& wheel : car->allWheelColliders) {
            const auto* marks = wheel->gameObject()->GetComponent<VeltraWheelSkidmarks>();
            ASSERT_TRUE(marks) << wheel->gameObject()->name();
            EXPECT_EQ(marks->vehicle.Get(), car);
        }
        ASSERT_EQ(car->exhaustGas.size(), 1u);
        EXPECT_TRUE(car->exhaustGas[0]->emissionEnabled) << "puffs while standing";
        // These groups must be active but silent: the wreck test below finds the same first
        // entries playing after a fatal hit.
        for (const auto* group : {&car->smokes, &car->fires, &car->explosions}) {
            ASSERT_EQ(group->size(), 1u);
            EXPECT_TRUE((*group)[0]->gameObject()->activeInHierarchy());
            EXPECT_FALSE((*group)[0]->isPlaying()) << "waits for damage";
        }
        EXPECT_TRUE(car->isSmokes && car->isFires && car->isExploding && car->isBoom);

        // A missing hub becomes a null here, so it is reported by the assertion below rather than
        // crashing the test.
        EFFECTS* effects = car->CarManager() ? car->CarManager()->Effects() : nullptr;
        ASSERT_TRUE(effects) << "the hub reaches the car's effects";
        EXPECT_EQ(effects->audioDetonation.size(), 3u);
        ASSERT_TRUE(effects->detonation);
        EXPECT_FALSE(effects->detonation->activeSelf());
        EXPECT_EQ(effects->detonation->transform()->parent(), effects->rootEffects->transform());
        // Immediate destruction and one more frame clear the spot, since the next car is put down
        // at the same position.
        Engine::Object::DestroyImmediate(root);
        Frames(1);
    }
    // The list has been filling since SetUp, so one warning or error from any car of the loop
    // fails the test here, outside the trace that names the car.
    EXPECT_THAT(warnings_, ::testing::IsEmpty());
}

// The wreck uses the car's own effects: it smokes, burns, explodes and lets its detonation loose.
TEST_F(CarEffectsTest, AWreckSmokesBurnsExplodesAndDetonatesWithTheTemplatesEffects) {
    Engine::Testing::Ground();
    Engine::GameObject* root = Car("Sedan")->Instantiate(Vector3(0, 0.3f, 0), Engine::Quaternion::identity);
    Seconds(1.0);
    auto* car = root->GetComponent<VeltraCarControllerV2>();
    EFFECTS* effects = car->CarManager()->Effects();
    // Damage is passed a whole number, and the cast drops any fraction of Health, so the added 1
    // keeps the hit above it: 850.5 gives 851.
    car->Damage(static_cast<int>(car->Health) + 1);
    Frames(1);
    EXPECT_EQ(root->tag(), "Destroyed");
    for (const auto* group : {&car->smokes, &car->fires, &car->explosions}) EXPECT_TRUE((*group)[0]->isPlaying());
    ASSERT_TRUE(effects->detonation);
    EXPECT_TRUE(effects->detonation->activeSelf());
    // With no parent the detonation is out of the car's hierarchy, so removing the wreck would not
    // remove it.
    EXPECT_EQ(effects->detonation->transform()->parent(), nullptr) << "left in the world";
    EXPECT_THAT(warnings_, ::testing::IsEmpty());
}

// Two cars from one template share a single key press, which shows whether an effect is wrongly
// shared between instances.
TEST_F(CarEffectsTest, TheEKeyDetonatesEachCarWithItsOwnEffect) {
    Engine::Testing::Ground();
    VeltraCarControllerV2* cars[2];
    for (int i = 0; i < 2; ++i)
        cars[i] = Car("Sedan")->Instantiate(Vector3(i * 10.0f, 0.3f, 0), Engine::Quaternion::identity)->GetComponent<VeltraCarControllerV2>();
    Seconds(1.0);
    // The key stays down across one whole frame, so the press is there when that frame reads the
    // input.
    input_.KeyDown(Engine::KeyCode::E);
    Frames(1);
    input_.KeyUp(Engine::KeyCode::E);
    for (VeltraCarControllerV2* car : cars) {
        Engine::GameObject* detonation = car->CarManager()->Effects()->detonation.Get();
        ASSERT_TRUE(detonation);
        EXPECT_TRUE(detonation->activeSelf());
        // The cars start 10 m apart, so a detonation placed at the other car would miss this 2 m
        // limit by far.
        EXPECT_LT(Vector3::Distance(detonation->transform()->position(), car->transform()->position()), 2.0f) << "at its own car";
    }
    EXPECT_NE(cars[0]->CarManager()->Effects()->detonation.Get(), cars[1]->CarManager()->Effects()->detonation.Get());
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
