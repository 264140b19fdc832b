/*
 * Drops, pushes and freezes simulated bodies and checks where they end up once physics has run. A
 * test builds its scene with the fixture's helpers, acts through Rigidbody or Transform, advances
 * time with Frames or Seconds, and only then reads poses back, because the effects under test
 * appear as the simulation steps. The parameterised suites run one body of checks over a table of
 * collider shapes, constraint masks or interpolation modes. Tolerances follow from simple
 * mechanics such as v = g·t.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsAndComesToRestOnTheGround) {
    Ground();
    GameObject* box = Box("Box", {0, 3, 0}, {1, 1, 1}, 10.0f);
    auto* body = box->GetComponent<Rigidbody>();
    Seconds(0.5);
    EXPECT_LT(body->velocity().y, -3.0f);  // about g·t
    // Free fall for 0.5 s drops the box by about 0.5 · 9.81 · 0.25 = 1.23, so y is near 1.77 and
    // the box is still in the air.
    EXPECT_LT(box->transform()->position().y, 2.0f);
    Seconds(3.0);
    // The origin is the box's centre, so a unit box lying on the floor at y = 0 rests at half its
    // height.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
    EXPECT_LT(Quaternion::Angle(box->transform()->rotation(), Quaternion::identity), 0.5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesWhenSwept) {
    Ground();
    GameObject* pusher = Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1}, 50.0f);
    auto* kinematic = pusher->GetComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 5.0f);
    Frames(1);
    pusher->transform()->SetPosition({-3, 2, 0});
    Frames(1);
    EXPECT_NEAR(kinematic->position().y, 2.0f, 1e-4f);  // a code move teleports
    EXPECT_NEAR(pusher->transform()->position().y, 2.0f, 1e-4f);
    // Back down to the crate's height by a teleport; from here the body is driven by MovePosition,
    // the kind of move that has to push what is in its way.
    pusher->transform()->SetPosition({-3, 0.5f, 0});
    for (int i = 1; i <= 100; ++i) {
        // One target per frame, each 0.04 further on: after 100 frames x is -3 + 4 = 1.
        kinematic->MovePosition({-3.0f + 0.04f * static_cast<float>(i), 0.5f, 0});
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-3f);
    // With the pusher's centre at 1 and two half-widths of 0.5, a crate still touching it would be
    // at about 2; 1.6 leaves room for contact error yet rules out a crate left behind at 0.
    EXPECT_GT(crate->transform()->position().x, 1.6f);  // pushed ahead, not passed through
}

// A tall box whose centre of mass is moved past its footprint falls over that way.
TEST_F(RigidbodyTest, CentreOfMassDecidesWhereItTips) {
    Ground();
    GameObject* upright = Box("Upright", {-3, 1, 0}, {0.5f, 2, 0.5f}, 10.0f);
    GameObject* shifted = Box("Shifted", {3, 1, 0}, {0.5f, 2, 0.5f}, 10.0f);
    shifted->GetComponent<Rigidbody>()->SetCenterOfMass({0.6f, 0.5f, 0});
    EXPECT_EQ(shifted->GetComponent<Rigidbody>()->centerOfMass(), Vector3(0.6f, 0.5f, 0));
    Seconds(3.0);
    // The control: same size, mass and height, so any difference in tilt comes from the centre of
    // mass alone.
    EXPECT_LT(Quaternion::Angle(upright->transform()->rotation(), Quaternion::identity), 1.0f);
    EXPECT_GT(Quaternion::Angle(shifted->transform()->rotation(), Quaternion::identity), 60.0f);
    EXPECT_GT(shifted->transform()->position().x, 3.2f);
}

// Eight corners of a unit cube (the triangles do not matter to a hull).
std::shared_ptr<CollisionMesh> CubeMesh() {
    auto mesh = std::make_shared<CollisionMesh>();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) mesh->vertices.push_back({x, y, z});
    mesh->indices = {0, 1, 2};
    return mesh;
}

struct ShapeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*add)(GameObject*);
    float scale;
    float restHeight;  // of the object's origin above the floor
};

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Every kind of collider falls onto a static triangle-mesh floor and rests on its surface.
TEST_P(ShapeTest, RestsOnAMeshFloorAtItsSize) {
    const ShapeCase& c = GetParam();
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-20, 0, -20}, {20, 0, -20}, {-20, 0, 20}, {20, 0, 20}};
    // Both triangles are wound so that the cross product of their edges points to +Y, the side the
    // shapes land on.
    quad->indices = {0, 2, 1, 1, 2, 3};
    GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetSharedMesh(quad);
    GameObject* go = GameObject::Create(c.name);
    go->transform()->SetPosition({0, 3, 0});
    go->transform()->SetLocalScale(Vector3::one * c.scale);
    // The collider goes on after the scale is set and before the Rigidbody, so the body is added
    // to an object that already has its shape.
    c.add(go);
    go->AddComponent<Rigidbody>();
    Seconds(4.0);
    EXPECT_NEAR(go->transform()->position().y, c.restHeight, 0.03f);
    RaycastHit hit;
    // The ray runs down at x = z = 5, clear of the shape resting near the origin, so it must meet
    // the floor after exactly 5 units. The assert stops the test before an unfilled hit is read.
    ASSERT_TRUE(Physics::Raycast({5, 5, 5}, Vector3::down, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Floor");
}

// The rest height is half the shape's vertical extent after scaling: the default box of size 1 at
// scale 2 gives 1.0. The last argument names each test after its case, so the names must be unique
// and contain only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeTest,
    ::testing::Values(ShapeCase{"Box", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, 1.0f, 0.5f},
                      ShapeCase{"ScaledBox", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, 2.0f, 1.0f},
                      ShapeCase{"Sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(0.3f); }, 1.0f, 0.3f},
                      ShapeCase{"LyingCapsule",
                                [](GameObject* g) {
                                    auto* capsule = g->AddComponent<CapsuleCollider>();
                                    // Lays the capsule along X; it then rests on its side, with
                                    // its centre one radius above the floor whatever its length.
                                    capsule->SetDirection(0);
                                    capsule->SetRadius(0.25f);
                                },
                                1.0f, 0.25f},
                      ShapeCase{"Hull", [](GameObject* g) { g->AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh()); }, 1.0f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct FreezeCase {
    int constraints;
    Vector3 push;         // impulse at the top corner
    // Expected outcome after one second: moved by more than 0.1 units, turned by more than 1
    // degree.
    bool moves, turns;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesStayPut) {
    const FreezeCase& c = GetParam();
    GameObject* box = Box("Box", {0, 10, 0}, {1, 1, 1}, 1.0f);
    auto* body = box->GetComponent<Rigidbody>();
    // Otherwise a second of falling, about 4.9 units, would count as movement.
    body->SetUseGravity(false);
    body->SetConstraints(c.constraints);
    // On 1 kg an impulse of 1 gives 1 unit per second. Applied at (0.5, 0.5, 0.5) from the centre,
    // the push along X also has a moment of (0, 0.5, -0.5), so a free body both travels and turns.
    body->AddForceAtPosition(c.push, {0.5f, 10.5f, 0.5f}, ForceMode::Impulse);
    Seconds(1.0);
    // Comparing truth values checks both directions: a frozen axis must hold and a free one must
    // really move.
    EXPECT_EQ((box->transform()->position() - Vector3(0, 10, 0)).magnitude() > 0.1f, c.moves);
    EXPECT_EQ(Quaternion::Angle(box->transform()->rotation(), Quaternion::identity) > 1.0f, c.turns);
}

// The pushes along X need only FreezePositionX to stop all travel. FreezeAll gets a push with a
// part on each axis, and its moment (-0.5, 1, -0.5) also acts about each axis.
INSTANTIATE_TEST_SUITE_P(Constraints, FreezeTest,
                         ::testing::Values(FreezeCase{RigidbodyConstraintsNone, {1, 0, 0}, true, true},
                                           FreezeCase{FreezePosition, {1, 0, 0}, false, true},
                                           FreezeCase{FreezeRotation, {1, 0, 0}, true, false},
                                           FreezeCase{FreezePositionX | FreezeRotation, {1, 0, 0}, false, false},
                                           FreezeCase{FreezeAll, {3, 2, 1}, false, false}));

TEST_F(RigidbodyTest, NonFiniteInputsAreDroppedAndABrokenStateIsRestored) {
    GameObject* box = Box("Box", {0, 10, 0}, {1, 1, 1}, 1.0f);
    auto* body = box->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    Frames(1);
    body->AddForce({Mathf::Infinity, 0, 0});
    body->AddTorque({std::nanf(""), 0, 0}, ForceMode::Impulse);
    body->SetVelocity({0, std::nanf(""), 0});
    Frames(5);
    // Exact comparison on purpose: with gravity off, a fully dropped input leaves the pose and
    // velocity untouched.
    EXPECT_EQ(box->transform()->position(), Vector3(0, 10, 0));
    EXPECT_EQ(body->velocity(), Vector3::zero);

    // Moving the object to NaN is refused.
    box->transform()->SetPosition({std::nanf(""), 0, 0});
    Frames(1);
    EXPECT_EQ(body->position(), Vector3(0, 10, 0));
    // Gives the transform a finite pose again before the next stage relies on it.
    box->transform()->SetPosition({0, 10, 0});
    Frames(1);

    // Two finite velocity changes that overflow together: the step ends non-finite and the body
    // is put back where it last was good, at rest.
    body->SetVelocity({3e38f, 0, 0});
    body->AddForce({3e38f, 0, 0}, ForceMode::VelocityChange);
    Frames(1);
    EXPECT_EQ(body->position(), Vector3(0, 10, 0));
    EXPECT_EQ(box->transform()->position(), Vector3(0, 10, 0));
    EXPECT_EQ(body->velocity(), Vector3::zero);
    // One unit per second for one second takes the box from 10 to 11, which shows that the
    // restored body still responds to forces.
    body->AddForce({0, 1, 0}, ForceMode::VelocityChange);
    Seconds(1.0);
    EXPECT_NEAR(box->transform()->position().y, 11.0f, 0.05f);  // simulates on normally
}

// Frames of half a physics step: without interpolation every other frame shows the same pose,
// with it the object moves on every frame.
class InterpolationTest : public PhysicsTest, public ::testing::WithParamInterface<RigidbodyInterpolation> {
protected:
    InterpolationTest() : PhysicsTest(0.01) {}
};

TEST_P(InterpolationTest, ShownPoseBetweenSteps) {
    GameObject* box = Box("Box", {0, 10, 0}, {1, 1, 1}, 1.0f);
    auto* body = box->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetInterpolation(GetParam());
    body->SetVelocity({1, 0, 0});
    // Gets the body moving before the first position is recorded.
    Frames(4);
    int still = 0;
    float last = box->transform()->position().x;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        float x = box->transform()->position().x;
        EXPECT_GE(x, last);
        // Adds 1 for a frame that shows exactly the same x as the one before.
        still += x == last;
        last = x;
    }
    // Twenty frames of 0.01 s hold ten steps of 0.02 s, so without interpolation half of the
    // frames repeat a pose.
    EXPECT_EQ(still, GetParam() == RigidbodyInterpolation::Interpolate ? 0 : 10);
    // 4 + 20 frames at 1 unit per second make 0.24; the tolerance is one step's travel.
    EXPECT_NEAR(body->position().x, 0.01f * 24, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Modes, InterpolationTest, ::testing::Values(RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate));

}  // namespace
}  // namespace Engine::Testing
