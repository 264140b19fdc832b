#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/runtime/GameObject.h"

namespace Engine::Testing {
namespace {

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
    ExpectNear(door->position(), {10, 0, -1});
    ExpectNear(door->forward(), {1, 0, 0});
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
    ExpectNear(b->localPosition(), {0.5f, 0, 0});
    ExpectNear(b->lossyScale(), {1, 1, 1});
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), {0.5f, 0, 0});
}

TEST_F(TransformTest, CyclesAreRefusedAndSiblingOrderIsKept) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* x = GameObject::Create("x")->transform();
    Transform* y = GameObject::Create("y")->transform();
    x->SetParent(root);
    y->SetParent(root);
    root->SetParent(x);
    EXPECT_EQ(root->parent(), nullptr);
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, VersionChangesWithAncestors) {
    Transform* parent = GameObject::Create("p")->transform();
    Transform* child = GameObject::Create("c")->transform();
    child->SetParent(parent);
    uint64_t before = child->version();
    parent->SetLocalPosition({0, 1, 0});
    EXPECT_NE(child->version(), before);
}

}  // namespace
}  // namespace Engine::Testing
