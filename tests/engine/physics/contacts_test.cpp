/*
 * Drops boxes, a ball and a compound body onto a static slab and checks which contact hooks run,
 * on which objects, how often and with what data. Logs are attached and filters set before the
 * first step, because the first touch is what gets recorded; Seconds then runs the simulation and
 * the test reads the logs and final heights. One test lifts a filter again between two runs, and
 * the last lets a hook destroy objects while contacts are being delivered.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

// Records the contact hooks it receives.
class ContactLog : public Component {
public:
    // Holds copies of the name and vectors, so an entry can still be read after the hook has
    // returned and even after the other object is destroyed.
    struct Entry {
        std::string other;
        Vector3 relativeVelocity;
        Vector3 normal;
        int points;
    };
    std::vector<Entry> collisions;
    std::vector<std::string> triggers;
    void OnCollisionEnter(const Collision& c) override {
        // contacts[0] is read only when the list has an entry; a collision without points records
        // a zero normal.
        collisions.push_back({c.gameObject->name(), c.relativeVelocity, c.contacts.empty() ? Vector3::zero : c.contacts[0].normal, c.contactCount()});
    }
    void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject()->name()); }
};

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, TouchingBeginsOnceForBothSides) {
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    // The box's bottom face starts at 2.5 - 0.5 = 2 m above the slab, and sqrt(2 * 9.81 * 2) gives
    // the 6.3 m/s expected below.
    GameObject* box = Box("Box", {0, 2.5f, 0}, {1, 1, 1}, 10.0f);
    auto* boxLog = box->AddComponent<ContactLog>();
    Seconds(3.0);  // falls 2 m (about 6.3 m/s at impact) and rests

    // The fall takes about 0.64 s, so the box rests for more than 100 of the 150 steps. A count of
    // one shows that lasting contact does not enter again.
    ASSERT_EQ(boxLog->collisions.size(), 1u);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const auto& onBox = boxLog->collisions[0];
    EXPECT_EQ(onBox.other, "Ground");
    // The ground's velocity minus the box's: the box came down, so this points up.
    EXPECT_NEAR(onBox.relativeVelocity.y, 6.3f, 0.5f);
    EXPECT_NEAR(onBox.normal.y, 1.0f, 0.01f);  // towards the box
    EXPECT_GE(onBox.points, 1);
    // The ground has no Rigidbody but still gets its hook, with velocity and normal seen from its
    // side, so both signs flip.
    const auto& onGround = groundLog->collisions[0];
    EXPECT_EQ(onGround.other, "Box");
    EXPECT_NEAR(onGround.relativeVelocity.y, -6.3f, 0.5f);
    EXPECT_NEAR(onGround.normal.y, -1.0f, 0.01f);
}

TEST_F(ContactTest, HooksReachTheBodysObjectAndTheCollidersObject) {
    Ground();
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 2, 0});
    car->AddComponent<Rigidbody>();
    auto* rootLog = car->AddComponent<ContactLog>();
    // Mass 0 leaves the bumper without a Rigidbody of its own, so as a child its collider acts for
    // the car's body. The hook must then reach the root, which holds the body, and the child,
    // which holds the collider.
    GameObject* bumper = Box("Bumper", {0, 2, 0}, {1, 0.5f, 1});
    bumper->transform()->SetParent(car->transform());
    auto* bumperLog = bumper->AddComponent<ContactLog>();
    Seconds(2.0);
    EXPECT_EQ(rootLog->collisions.size(), 1u);
    EXPECT_EQ(bumperLog->collisions.size(), 1u);
}

TEST_F(ContactTest, TriggersReportOverlapsAndPushNothing) {
    Ground();
    // The zone fills y from 0 to 2, so the ball enters it before reaching the ground and comes to
    // rest inside it.
    GameObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 5, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(3.0);
    // Exactly one entry on each side: staying inside the zone for the remaining steps adds no
    // more.
    EXPECT_THAT(zoneLog->triggers, ::testing::ElementsAre("Ball"));
    EXPECT_THAT(ballLog->triggers, ::testing::ElementsAre("Zone"));
    EXPECT_TRUE(zoneLog->collisions.empty());
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);  // fell through it onto the ground
}

struct FilterCase {
    const char* name;
    int boxLayer;
    bool ignoreLayers;  // Default against the box's layer
    bool ignorePair;
    bool touches;
};

class ContactFilterTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ContactFilterTest, FiltersStopContacts) {
    const FilterCase& c = GetParam();
    GameObject* ground = Ground();
    GameObject* box = Box("Box", {0, 2, 0}, {1, 1, 1}, 10.0f);
    box->SetLayer(c.boxLayer);
    auto* log = box->AddComponent<ContactLog>();
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(Layers::Default, c.boxLayer);
    if (c.ignorePair) Physics::IgnoreCollision(ground->GetComponent<Collider>(), box->GetComponent<Collider>());
    Seconds(2.0);
    EXPECT_EQ(log->collisions.size(), c.touches ? 1u : 0u);
    // A box that touches rests with its centre at y = 0.5. A filtered one falls freely for 2 s,
    // about 20 m, and ends far below zero.
    EXPECT_EQ(box->transform()->position().y > 0.0f, c.touches);
}

// The sameLayer case keeps the box on Default, so the ignore call names one layer twice and has to
// stop contacts within that layer.
INSTANTIATE_TEST_SUITE_P(Filters, ContactFilterTest,
                         ::testing::Values(FilterCase{"plain", Layers::Vehicle, false, false, true},
                                           FilterCase{"layers", Layers::Vehicle, true, false, false},
                                           FilterCase{"sameLayer", Layers::Default, true, false, false},
                                           FilterCase{"pair", Layers::Vehicle, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, IgnoringAPairOfTwoBodiesAndLiftingItAgain) {
    Ground();
    GameObject* lower = Box("Lower", {0, 0.5f, 0}, {1, 1, 1}, 10.0f);
    GameObject* upper = Box("Upper", {0, 2.5f, 0}, {1, 1, 1}, 10.0f);
    Physics::IgnoreCollision(lower->GetComponent<Collider>(), upper->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(lower->GetComponent<Collider>(), upper->GetComponent<Collider>()));
    Seconds(2.0);
    EXPECT_NEAR(upper->transform()->position().y, 0.5f, 0.05f);  // passed into the lower box
    // No step runs between lifting the filter and moving the upper box out, so the solver never
    // meets the two boxes overlapping with contacts enabled.
    Physics::IgnoreCollision(lower->GetComponent<Collider>(), upper->GetComponent<Collider>(), false);
    upper->transform()->SetPosition({0, 2.5f, 0});
    Seconds(2.0);
    EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.05f);  // stacked
}

// Destroys the other side's object inside its hook; the other side's own hook must not crash.
class Wrecker : public Component {
public:
    void OnCollisionEnter(const Collision& c) override {
        // Counted first; after the destroy, the pointers in c to that object must not be used.
        ++hits;
        Object::DestroyImmediate(c.gameObject);
    }
    int hits = 0;
};

TEST_F(ContactTest, HooksMayDestroyWhatTheyHit) {
    Ground();
    auto* wrecker = Box("Wrecker", {0, 0.5f, 0}, {2, 1, 2}, 0.0f)->AddComponent<Wrecker>();
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x = -0.5, 0 and 0.5 and are 0.4 wide, so they do not touch each
        // other. Their 0.01 m height steps are small against the roughly 0.08 m they move per step
        // at impact, which makes the hits fall in the same or neighbouring steps.
        GameObject* box = Box("Falling" + std::to_string(i), {static_cast<float>(i) * 0.5f - 0.5f, 2.0f + static_cast<float>(i) * 0.01f, 0}, {0.4f, 0.4f, 0.4f}, 1.0f);
        box->AddComponent<ContactLog>();
    }
    Seconds(2.0);
    EXPECT_EQ(wrecker->hits, 3);
    EXPECT_EQ(GameObject::Find("Falling0"), nullptr);
    // Neither the ground nor the wrecker has a Rigidbody, so zero means the body of each falling
    // box left the world with its object.
    EXPECT_EQ(physics_->bodyCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
