// The baked car and arena templates: found by both catalog names, built without warnings, and
// every car drives as its tuning means it to.
#include <algorithm>

#include "engine/physics/Physics.h"
#include "game/match/ArenaManager.h"
#include "game/vehicle/CarManager.h"
#include "game/match/PlayerInfo.h"
#include "tests/game/vehicle/TemplateFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

// Each car is looked up by file name and by display name, and both lookups must give equal
// results. The car is then built, left to settle, and driven at full throttle from rest while its
// gear changes are recorded.
TEST_F(TemplateTest, EveryCatalogCarReachesSpeedSixtyFromRestShiftingUpInOrder) {
    Engine::Testing::Ground();
    for (const CatalogCar& entry : CatalogCars()) {
        SCOPED_TRACE(entry.name);
        auto byFileName = Car(entry.fileName);
        ASSERT_TRUE(byFileName);
        EXPECT_EQ(Car(entry.name), byFileName) << "the match finds it by its display name";

        // It is placed 0.3 above its resting height, so it has to drop and settle before the run
        // from rest can be measured.
        Engine::GameObject* root = byFileName->Instantiate(Vector3(0, 0.3f, 0), Engine::Quaternion::identity);
        auto* car = root->GetComponent<VeltraCarControllerV2>();
        ASSERT_TRUE(car);
        EXPECT_TRUE(car->DerbyMode) << "every car is a bot until the match gives one to the player";
        car->DerbyMode = false;  // driven by the axes, as the player's car is
        EXPECT_EQ(root->tag(), "Player");
        EXPECT_EQ(root->layer(), Engine::Layers::Vehicle);
        ASSERT_TRUE(root->GetComponent<CarManager>());
        EXPECT_EQ(root->GetComponent<CarManager>()->CarControllerV2(), car);
        ASSERT_TRUE(root->GetComponent<PlayerInfo>());
        Hold("Vertical", 0.0f);
        Seconds(2.5);
        EXPECT_LT(car->rigid->velocity().magnitude(), 0.05f) << "settles on its wheels";
        const std::pair<Engine::Transform*, Engine::WheelCollider*> wheels[] = {
            {car->FrontLeftWheelTransform.Get(), car->FrontLeftWheelCollider.Get()},
            {car->FrontRightWheelTransform.Get(), car->FrontRightWheelCollider.Get()},
            {car->RearLeftWheelTransform.Get(), car->RearLeftWheelCollider.Get()},
            {car->RearRightWheelTransform.Get(), car->RearRightWheelCollider.Get()}};
        // With the ground at height 0, a wheel model that rests on it has its centre exactly one
        // radius up. A model that floats or sinks by more than 0.02 fails.
        for (const auto& [model, collider] : wheels)
            EXPECT_NEAR(model->position().y, collider->radius, 0.02f) << model->gameObject()->name() << " touches the ground";

        Hold("Vertical", 1.0f);
        // The list begins with the starting gear and grows only on a change, so entry i must be
        // gear i. The run 0, 1, 2 passes; 0, 2 fails at index 1, and 0, 1, 0 fails at index 2.
        std::vector<int> gears{car->currentGear};
        double seconds = 0.0;
        // The limit of 40 s is 2000 frames of 0.02 s. A car that can't reach 60 ends the loop
        // there and fails the check below instead of hanging the test.
        for (; car->speed < 60.0f && seconds < 40.0; seconds += 0.02) {
            Frames(1);
            if (car->currentGear != gears.back()) gears.push_back(car->currentGear);
        }
        EXPECT_GE(car->speed, 60.0f) << "after " << seconds << " s";
        for (size_t i = 0; i < gears.size(); ++i) EXPECT_EQ(gears[i], static_cast<int>(i)) << "gear change " << i;
        EXPECT_GE(gears.size(), 2u) << "shifts up at least once";
        RecordProperty(entry.fileName, std::to_string(seconds));
        // The next car is built at the same spot, so this one has to go first, and the throttle is
        // released so that the next car also starts from rest.
        Engine::Object::DestroyImmediate(root);
        Hold("Vertical", 0.0f);
        Frames(1);
    }
    EXPECT_THAT(warnings_, ::testing::IsEmpty());
}

TEST_F(TemplateTest, EveryArenaHasSixStartPositionsOnItsGround) {
    for (const char* name : {"dust bowl", "junkyard", "parking lot", "harbour", "quarry", "snow field"}) {
        SCOPED_TRACE(name);
        auto arenaTemplate = Arena(name);
        ASSERT_TRUE(arenaTemplate);
        Engine::GameObject* root = arenaTemplate->Instantiate();
        auto* arena = root->GetComponent<ArenaManager>();
        ASSERT_TRUE(arena);
        ASSERT_GE(arena->positions.size(), 6u);
        ASSERT_TRUE(arena->mapCenter);
        Frames(1);
        for (const auto& position : arena->positions) {
            ASSERT_TRUE(position);
            Engine::RaycastHit hit;
            // The ray starts 1 above the marker, so a hit at distance 1.0 puts the marker on the
            // surface. A marker sunk 0.2 into the ground gives 0.8 and fails.
            ASSERT_TRUE(Engine::Physics::Raycast(position->transform()->position() + Vector3(0, 1, 0), Vector3::down, hit, 5.0f));
            EXPECT_NEAR(hit.distance, 1.0f, 0.05f) << position->name() << " lies on the ground";
        }
        // Removed before the next arena is built, so that the next rays can't hit this one's
        // ground.
        Engine::Object::DestroyImmediate(root);
        Frames(1);
    }
    EXPECT_THAT(warnings_, ::testing::IsEmpty());
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
