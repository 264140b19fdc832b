/*
 * Lines up boxes along +Z and checks what rays, sphere casts and overlap spheres report for given
 * masks, lengths and trigger settings. The fixture builds the same row for each test, and the
 * queries run without a single frame being stepped, so they must see colliders as soon as these
 * are created or moved. Expected distances run to a box's front face, half a metre before its
 * centre.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

// A wall of three boxes along +Z at z = 5, 10 and 15, on layers Default, Vehicle and Water,
// and a trigger at z = 2.
class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        Box("Near", {0, 0, 5}, {2, 2, 1});
        Box("Middle", {0, 0, 10}, {2, 2, 1}, 5.0f)->SetLayer(Layers::Vehicle);
        Box("Far", {0, 0, 15}, {2, 2, 1})->SetLayer(Layers::Water);
        Box("Zone", {0, 0, 2}, {2, 2, 1})->GetComponent<Collider>()->SetIsTrigger(true);
        // Middle is the one box with mass and so with a Rigidbody; without gravity it would stay
        // in the row even if frames were run.
        for (GameObject* go : {GameObject::Find("Middle")}) go->GetComponent<Rigidbody>()->SetUseGravity(false);
    }
};

struct RayCase {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    const char* first;  // nullptr: no hit
    float distance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, NearestHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, Vector3::forward, hit, 100.0f, c.mask, c.triggers);
    ASSERT_EQ(found, c.first != nullptr);
    // After a miss there is no hit to compare.
    if (!found) return;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.first);
    EXPECT_EQ(hit.transform, hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// The first two rows differ only in the trigger setting: Collide lets the zone at 2 - 0.5 = 1.5 m
// hide the near box at 4.5 m. The water mask also holds UI, where no box lies, to show that a mask
// may join several layers.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastTest,
    ::testing::Values(RayCase{"all", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Near", 4.5f},
                      RayCase{"triggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, "Zone", 1.5f},
                      RayCase{"vehicle", LayerMask::GetMask("Vehicle"), QueryTriggerInteraction::UseGlobal, "Middle", 9.5f},
                      RayCase{"water", LayerMask::GetMask("Water", "UI"), QueryTriggerInteraction::UseGlobal, "Far", 14.5f},
                      RayCase{"none", LayerMask::GetMask("Radar"), QueryTriggerInteraction::UseGlobal, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastAllIsSortedAndRespectsLength) {
    // A length of 12 reaches the faces at 4.5 and 9.5 but not the one at 14.5. The zone at 1.5 is
    // left out, as triggers are by default here.
    auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward, 12.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Near");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Middle");
    EXPECT_EQ(hits[1].rigidbody, GameObject::Find("Middle")->GetComponent<Rigidbody>());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, 4.0f));
}

TEST_F(QueryTest, SphereCastTouchesWhatARayMisses) {
    RaycastHit hit;
    // 1.4 m beside the wall's edge: a ray passes, a 0.5 m sphere grazes the boxes.
    EXPECT_FALSE(Physics::Raycast({1.4f, 0, 0}, Vector3::forward, hit, 100.0f));
    // The boxes end at x = 1 and the sphere reaches from 0.9 to 1.9, so they overlap by 0.1 and
    // the contact lies on that edge.
    ASSERT_TRUE(Physics::SphereCast({1.4f, 0, 0}, 0.5f, Vector3::forward, hit, 100.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.point.x, 1.0f, 0.02f);
    // The mask has to skip the two nearer boxes, which the sphere would graze first.
    ASSERT_TRUE(Physics::SphereCast({1.4f, 0, 0}, 0.5f, Vector3::forward, hit, 100.0f, LayerMask::GetMask("Water")));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
}

TEST_F(QueryTest, OverlapSphereFindsCollidersItTouches) {
    // The sphere covers z from 5 to 10, reaching into Near (4.5 to 5.5) and Middle (9.5 to 10.5).
    // With radius 1 it covers 6.5 to 8.5 and fits in the gap.
    auto found = Physics::OverlapSphere({0, 0, 7.5f}, 2.5f);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->gameObject()->name());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Near", "Middle"));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 7.5f}, 1.0f).empty());
}

TEST_F(QueryTest, QueriesSeeObjectsMovedByCodeAtOnce) {
    // No frame runs between the move and the ray, so the query itself must pick up the new
    // position: 3.5 - 0.5 = 3.
    GameObject::Find("Near")->transform()->SetPosition({0, 0, 3.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine::Testing
