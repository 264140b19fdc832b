/*
 * Checks how local and world poses combine along a Transform hierarchy, and what re-parenting,
 * sibling moves and changes to ancestors do to them. The earlier tests each follow one small
 * hierarchy. The last two are tables: each case builds a new chain of grandparent, parent and
 * child, reads the child's pose so that there is an earlier result to go stale, applies one change
 * and reads again, in both directions between local and world space.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/runtime/GameObject.h"

namespace Engine::Testing {
namespace {

// Compares each axis with a small tolerance, because rotations leave rounding errors that an exact
// comparison would trip over.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public RuntimeTest {};

TEST_F(TransformTest, ChildFollowsParentPose) {
    Transform* car = GameObject::Create("car")->transform();
    Transform* door = GameObject::Create("door")->transform();
    door->SetParent(car);
    door->SetLocalPosition({1, 0, 0});
    car->SetPosition({10, 0, 0});
    car->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X: its right is -Z
    // The door's local (1, 0, 0) turns into (0, 0, -1), which is added to the car's (10, 0, 0).
    ExpectNear(door->position(), {10, 0, -1});
    ExpectNear(door->forward(), {1, 0, 0});
    // World +X is the way the car faces, so in its own space it is forward, (0, 0, 1).
    ExpectNear(car->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(car->InverseTransformPoint(door->position()), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    a->SetPosition({5, 0, 0});
    a->SetLocalScale({2, 2, 2});
    b->SetPosition({6, 0, 0});
    b->SetParent(a);
    ExpectNear(b->position(), {6, 0, 0});
    // Keeping the world pose means solving for the local one: (6 - 5) / 2 = 0.5. The local scale
    // is halved likewise, which is why the world scale stays 1.
    ExpectNear(b->localPosition(), {0.5f, 0, 0});
    ExpectNear(b->lossyScale(), {1, 1, 1});
    // With false the local values are kept instead, so the local 0.5 becomes the world position.
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), {0.5f, 0, 0});
}

TEST_F(TransformTest, CyclesAreRefusedAndSiblingOrderIsKept) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* x = GameObject::Create("x")->transform();
    Transform* y = GameObject::Create("y")->transform();
    x->SetParent(root);
    y->SetParent(root);
    // Would put root beneath its own child. The call has no effect, and root stays without a
    // parent.
    root->SetParent(x);
    EXPECT_EQ(root->parent(), nullptr);
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    // Moving y to the front pushes x from 0 to 1.
    EXPECT_EQ(x->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, VersionChangesWithAncestors) {
    Transform* parent = GameObject::Create("p")->transform();
    Transform* child = GameObject::Create("c")->transform();
    child->SetParent(parent);
    uint64_t before = child->version();
    parent->SetLocalPosition({0, 1, 0});
    // Only the parent was touched. The test asks for a different number, not for a particular
    // step.
    EXPECT_NE(child->version(), before);
}

// World poses are kept between changes: a change anywhere above must show in the next read.
TEST_F(TransformTest, AWorldPoseReadEarlierFollowsChangesAbove) {
    // The changes are plain function pointers, so the lambdas in the table can't capture and get
    // the transforms as arguments.
    struct Case {
        const char* change;
        void (*apply)(Transform& grandparent, Transform& parent, Transform& child);
        Vector3 expected;
    };
    // The child starts at (10, 0, 0) + (0, 0, 5) + (1, 0, 0) = (11, 0, 5). Turning the parent
    // swings the last offset to (0, 0, -1), giving (10, 0, 4). Doubling the grandparent's scale
    // doubles both offsets beneath it, giving (12, 0, 10). Detaching the parent with its local
    // values kept drops the 10.
    const Case cases[] = {
        {"grandparent moved", [](Transform& g, Transform&, Transform&) { g.SetPosition({20, 0, 0}); }, {21, 0, 5}},
        {"parent turned", [](Transform&, Transform& p, Transform&) { p.SetLocalEulerAngles({0, 90, 0}); }, {10, 0, 4}},
        {"grandparent scaled", [](Transform& g, Transform&, Transform&) { g.SetLocalScale({2, 2, 2}); }, {12, 0, 10}},
        {"child moved out, then the old parent",
         [](Transform& g, Transform& p, Transform& c) {
             // Keeps the world position, so the child stays at (11, 0, 5). The old parent's move
             // that follows must no longer reach it.
             c.SetParent(&g);
             p.SetPosition({0, 50, 0});
         },
         {11, 0, 5}},
        {"parent detached", [](Transform&, Transform& p, Transform&) { p.SetParent(nullptr, false); }, {1, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Transform* grandparent = GameObject::Create("g")->transform();
        Transform* parent = GameObject::Create("p")->transform();
        Transform* child = GameObject::Create("c")->transform();
        grandparent->SetPosition({10, 0, 0});
        parent->SetParent(grandparent, false);
        parent->SetLocalPosition({0, 0, 5});
        child->SetParent(parent, false);
        child->SetLocalPosition({1, 0, 0});
        // This read is part of the setup, not just a check: without it no earlier pose would
        // exist, and the read after the change would prove little.
        ExpectNear(child->position(), {11, 0, 5});
        ExpectNear(child->InverseTransformPoint({11, 0, 5}), Vector3::zero);

        c.apply(*grandparent, *parent, *child);
        ExpectNear(child->position(), c.expected);
        ExpectNear(child->TransformPoint(Vector3::zero), c.expected);
        // The inverse is checked apart from the position, since it could go stale on its own.
        ExpectNear(child->InverseTransformPoint(c.expected), Vector3::zero);
    }
}

// The world rotation is kept too: a turn anywhere above, a re-parenting or a world-space set must
// show in the next read of the rotation and of everything derived from it.
TEST_F(TransformTest, AWorldRotationReadEarlierFollowsChangesAbove) {
    using T = Transform;
    struct Case {
        const char* change;
        void (*apply)(T& grandparent, T& parent, T& child, T& other);
        Vector3 expectedForward;
    };
    // Turns about Y add up, and the child starts at 90 + 90 - 90 = 90 degrees, facing +X. With the
    // grandparent at 180 the sum is 180, facing -Z; with the parent at -90 it is -90, facing -X.
    // Under the other transform, the child's own -90 faces -X, which a quarter turn about Z
    // carries to -Y. A world turn about Z alone leaves forward at +Z.
    const Case cases[] = {
        {"grandparent turned", [](T& g, T&, T&, T&) { g.SetLocalEulerAngles({0, 180, 0}); }, {0, 0, -1}},
        {"parent turned", [](T&, T& p, T&, T&) { p.SetLocalEulerAngles({0, -90, 0}); }, {-1, 0, 0}},
        {"moved under another", [](T&, T&, T& c, T& o) { c.SetParent(&o, false); }, {0, -1, 0}},
        {"parent detached", [](T&, T& p, T&, T&) { p.SetParent(nullptr, false); }, {0, 0, 1}},
        {"set in world space", [](T&, T&, T& c, T&) { c.SetRotation(Quaternion::Euler(0, 0, 90)); }, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Transform* grandparent = GameObject::Create("g")->transform();
        Transform* parent = GameObject::Create("p")->transform();
        Transform* child = GameObject::Create("c")->transform();
        Transform* other = GameObject::Create("o")->transform();
        grandparent->SetLocalEulerAngles({0, 90, 0});
        parent->SetParent(grandparent, false);
        parent->SetLocalEulerAngles({0, 90, 0});
        child->SetParent(parent, false);
        child->SetLocalEulerAngles({0, -90, 0});
        other->SetLocalEulerAngles({0, 0, 90});
        // Reads the rotation once before the change, so that a kept value is there to be outdated.
        ExpectNear(child->forward(), {1, 0, 0});

        c.apply(*grandparent, *parent, *child, *other);
        ExpectNear(child->forward(), c.expectedForward);
        // Whatever the change, the child's world forward has to map back to its local +Z.
        ExpectNear(child->InverseTransformDirection(c.expectedForward), {0, 0, 1});
        ExpectNear(child->TransformDirection({0, 0, 1}), c.expectedForward);
    }
}

}  // namespace
}  // namespace Engine::Testing
