// Wheels on triangle-mesh ground: every grounded wheel's contact lies on the mesh as the world's
// own ray query sees it, while the car crosses many triangles and when code moves the ground or
// gives it another mesh mid-drive.
#include <cmath>
#include <memory>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace Engine::Testing {
namespace {

// A 60 m square of 1 m cells rising and falling by `bump` over a few metres.
std::shared_ptr<CollisionMesh> BumpyGround(float bump) {
    constexpr int kCells = 60;
    auto mesh = std::make_shared<CollisionMesh>();
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float px = x - kCells * 0.5f, pz = z - kCells * 0.5f;
            mesh->vertices.push_back({px, bump * std::sin(px * 0.7f) * std::cos(pz * 0.5f), pz});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

enum class MidDrive { Nothing, GroundRaised, MeshReplaced };

class MeshGroundTest : public PhysicsTest, public ::testing::WithParamInterface<MidDrive> {};

TEST_P(MeshGroundTest, WheelContactsLieOnTheMesh) {
    GameObject* ground = GameObject::Create("Ground");
    auto* collider = ground->AddComponent<MeshCollider>();
    collider->SetSharedMesh(BumpyGround(0.12f));
    Car car = MakeCar("Car", {0, kRideHeight + 0.2f, -20});
    car.SetMotor(600.0f);
    constexpr int kNotVehicles = ~(1 << Layers::Vehicle);
    int checked = 0;
    for (int step = 0; step < 200; ++step) {
        if (step == 100 && GetParam() == MidDrive::GroundRaised) ground->transform()->SetPosition({0, 0.25f, 0});
        if (step == 100 && GetParam() == MidDrive::MeshReplaced) collider->SetSharedMesh(BumpyGround(-0.2f));
        Frames(1);
        if (step < 101) continue;  // the steps after the change show whether the wheels saw it
        for (WheelCollider* w : car.wheels) {
            WheelHit hit;
            if (!w->GetGroundHit(hit)) continue;
            RaycastHit surface;
            ASSERT_TRUE(Physics::Raycast(hit.point + Vector3(0, 1, 0), Vector3::down, surface, 2.0f, kNotVehicles)) << step;
            EXPECT_NEAR(hit.point.y, surface.point.y, 2e-3f) << "step " << step;
            EXPECT_GT(Vector3::Dot(hit.normal, surface.normal), 0.999f) << "step " << step;
            ++checked;
        }
    }
    EXPECT_GT(checked, 300) << "the wheels stayed on the ground";
    EXPECT_GT(car.root->transform()->position().z, -10.0f) << "the car crossed many triangles";
}

INSTANTIATE_TEST_SUITE_P(Ground, MeshGroundTest, ::testing::Values(MidDrive::Nothing, MidDrive::GroundRaised, MidDrive::MeshReplaced));

}  // namespace
}  // namespace Engine::Testing
