// The seats of the baked arenas as a match uses them: each one level ground, clear of scenery for
// the longest car of the catalog, facing the centre; and that car, put down on any seat the way the
// match spawns it, stands on all its wheels.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "game/match/ArenaManager.h"
#include "tests/game/vehicle/TemplateFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

constexpr const char* kArenas[] = {"dust bowl", "junkyard", "parking lot", "harbour", "quarry", "snow field"};
// Ground under a seat's footprint within this of the seat's own height.
constexpr float kLevel = 0.05f;
// Room beyond the longest car's half length, round the seat.
constexpr float kMargin = 0.5f;

struct LongestCar {
    std::string name;
    float halfLength = 0.0f;  // of its body box
};

class ArenaSeatsTest : public TemplateTest {
protected:
    static LongestCar FindLongestCar() {
        LongestCar longest;
        for (const CatalogCar& entry : CatalogCars()) {
            auto carTemplate = Car(entry.name);
            if (!carTemplate) continue;
            Engine::GameObject* car = carTemplate->Instantiate(Vector3(0, 100, 0), Engine::Quaternion::identity);
            const Engine::Transform* hull = car->transform()->Find("Collider");
            if (const auto* box = hull ? hull->gameObject()->GetComponent<Engine::BoxCollider>() : nullptr)
                if (box->size().z / 2 > longest.halfLength) longest = {entry.name, box->size().z / 2};
            Engine::Object::DestroyImmediate(car);
        }
        return longest;
    }
};

// The top-level object of the arena a collider belongs to ("Walls", "Obstacle_3", ...).
std::string PartOf(const Engine::Collider& collider) {
    const Engine::Transform* t = collider.transform();
    while (t->parent() && t->parent()->parent()) t = t->parent();
    return t->gameObject()->name();
}

TEST_F(ArenaSeatsTest, EverySeatIsLevelGroundClearForTheLongestCarFacingTheCentre) {
    const LongestCar longest = FindLongestCar();
    ASSERT_FALSE(longest.name.empty()) << "no car's body box found";
    RecordProperty("longestCar", longest.name);
    const float clear = longest.halfLength + kMargin;
    for (const char* name : kArenas) {
        SCOPED_TRACE(name);
        auto arenaTemplate = Arena(name);
        ASSERT_TRUE(arenaTemplate);
        Engine::GameObject* root = arenaTemplate->Instantiate();
        const auto* arena = root->GetComponent<ArenaManager>();
        ASSERT_TRUE(arena && arena->mapCenter);
        Frames(1);
        const Vector3 centre = arena->mapCenter->transform()->position();
        for (const auto& position : arena->positions) {
            ASSERT_TRUE(position);
            const Engine::Transform* seat = position->transform();
            const Vector3 at = seat->position();
            SCOPED_TRACE(position->name());
            const Vector3 inwards = Vector3(centre.x - at.x, 0, centre.z - at.z).normalized();
            EXPECT_GT(Vector3::Dot(seat->forward(), inwards), 0.99f) << "faces the centre";

            // Rings of points out to the clear radius: every one on the ground, at the seat's height.
            for (float r : {0.0f, clear / 3, 2 * clear / 3, clear})
                for (int i = 0; i < (r > 0 ? 16 : 1); ++i) {
                    const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / 16;
                    const Vector3 above = at + Vector3(r * std::sin(a), 3, r * std::cos(a));
                    Engine::RaycastHit hit;
                    ASSERT_TRUE(Engine::Physics::Raycast(above, Vector3::down, hit, 6.0f)) << "ground " << r << " m out";
                    EXPECT_EQ(PartOf(*hit.collider), "Ground") << r << " m out at " << a * Engine::Mathf::Rad2Deg << " deg";
                    EXPECT_NEAR(hit.point.y, at.y, kLevel) << r << " m out at " << a * Engine::Mathf::Rad2Deg << " deg";
                }
            // Nothing but the ground within the clear radius, up to above a bus's roof.
            for (float height : {1.0f, 2.5f})
                for (Engine::Collider* c : Engine::Physics::OverlapSphere(at + Vector3(0, height, 0), clear))
                    EXPECT_EQ(PartOf(*c), "Ground") << "scenery within " << clear << " m";
        }
        Engine::Object::DestroyImmediate(root);
        Frames(1);
    }
    EXPECT_THAT(warnings_, ::testing::IsEmpty());
}

TEST_F(ArenaSeatsTest, TheLongestCarStandsOnAllItsWheelsOnEverySeat) {
    const LongestCar longest = FindLongestCar();
    auto carTemplate = Car(longest.name);
    ASSERT_TRUE(carTemplate);
    for (const char* name : kArenas) {
        SCOPED_TRACE(name);
        Engine::GameObject* root = Arena(name)->Instantiate();
        const auto* arena = root->GetComponent<ArenaManager>();
        ASSERT_TRUE(arena);
        for (const auto& position : arena->positions) {
            SCOPED_TRACE(position->name());
            const Engine::Transform* seat = position->transform();
            Engine::GameObject* car = carTemplate->Instantiate(seat->position(), seat->rotation());
            Seconds(2.0);
            const std::vector<Engine::WheelCollider*> wheels = car->GetComponentsInChildren<Engine::WheelCollider>();
            ASSERT_GE(wheels.size(), 4u);
            for (const Engine::WheelCollider* wheel : wheels) EXPECT_TRUE(wheel->isGrounded()) << wheel->gameObject()->name();
            EXPECT_LT(car->GetComponent<Engine::Rigidbody>()->velocity().magnitude(), 0.05f) << "at rest";
            Engine::Object::DestroyImmediate(car);
            Frames(1);
        }
        Engine::Object::DestroyImmediate(root);
        Frames(1);
    }
    EXPECT_THAT(warnings_, ::testing::IsEmpty());
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
