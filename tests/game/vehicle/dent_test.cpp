// The controller's built-in deformer: a contact pushes the body's vertices near the contact point,
// most at the point (maxMoveDelta × force) and not at all at the edge of demolutionRange.
#include <cmath>

#include "engine/render/MeshFilter.h"
#include "tests/game/vehicle/CombatFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

constexpr float kRange = 0.5f;
constexpr float kMaxMove = 0.2f;

// Body-space vertices: 0 is the contact point, 1 lies on the edge of the range, 2 at half the
// squared range (half the push), 3 out of range. Vertex 0 alone sets the bounds' largest x.
std::shared_ptr<Engine::Mesh> Panel() {
    auto mesh = std::make_shared<Engine::Mesh>("Panel");
    // Distances from vertex 0, with the range at 0.5: vertex 1 is (-0.3, 0.4), squared 0.25,
    // exactly the edge; vertex 2 is (-0.25, 0.25), squared 0.125, half of that; vertex 3 is about
    // 1.27 away.
    mesh->SetVertices({{0.9f, 0, 0}, {0.6f, 0.4f, 0}, {0.65f, 0.25f, 0}, {0, 0, 0.9f}});
    mesh->SetNormals({Vector3::right, Vector3::right, Vector3::right, Vector3::forward});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    return mesh;
}

// Builds on the combat fixture but starts no match. Run a frame after AddDentingCar and before
// using Body or WorldVertex, since the controller fills meshfilters itself from optionalMeshList.
class DentTest : public CombatTest {
protected:
    // A denting car whose "Body" sits 1 m above its root with the given shared mesh.
    VeltraCarControllerV2* AddDentingCar(const Vector3& position, std::shared_ptr<Engine::Mesh> mesh, float yaw = 0.0f) {
        VeltraCarControllerV2* car = AddCar(1000.0f, position);
        car->transform()->SetRotation(Engine::Quaternion::Euler(0, yaw, 0));
        Engine::GameObject* body = Engine::GameObject::Create("Body");
        // Passing false keeps the local pose, so the body takes on the car's position and yaw, and
        // the local offset set next is measured from the root.
        body->transform()->SetParent(car->transform(), false);
        body->transform()->SetLocalPosition({0, 1, 0});
        auto* holder = body->AddComponent<Engine::MeshFilter>();
        holder->SetSharedMesh(std::move(mesh));
        // Health is switched off so that a contact in these tests exercises the deformer without
        // the combat rules.
        car->CarHealth = false;
        car->CrashMode = true;
        car->maxMoveDelta = kMaxMove;
        car->demolutionRange = kRange;
        car->optionalMeshList = {holder};
        return car;
    }
    static Engine::MeshFilter& Body(const VeltraCarControllerV2& car) { return *car.meshfilters.at(0); }
    static Vector3 WorldVertex(const VeltraCarControllerV2& car, int i) {
        return Body(car).transform()->TransformPoint(Body(car).sharedMesh()->vertices().at(static_cast<size_t>(i)));
    }
    static Vector3 Moved(const VeltraCarControllerV2& car, const std::vector<Vector3>& before, int i) {
        return Body(car).sharedMesh()->vertices().at(static_cast<size_t>(i)) - before.at(static_cast<size_t>(i));
    }
};

TEST_F(DentTest, VerticesMoveMostAtTheContactPointAndNotAtTheEdgeOfTheRange) {
    // Vertex 2 gets half of the 0.1 push, 0.05, along the diagonal away from the contact point, so
    // each component is 0.05 * sqrt(0.5), about 0.035.
    const float half = 0.05f * std::sqrt(0.5f);
    struct Case {
        float yaw, manipulator;
        bool vectorForm;
        Vector3 contact, half;  // body-space moves of vertices 0 and 2 at force 0.5
    };
    // At force 0.5 the contact vertex moves 0.2 * 0.5 = 0.1. Manipulator 0 pushes vertex 2 away
    // from the contact point, 1 pushes it straight inwards along -x. The yaw of 90 shows that a
    // world-space contact is turned into body space first.
    for (const Case& c : {Case{0, 0, false, {-0.1f, 0, 0}, {-half, half, 0}}, Case{90, 0, false, {-0.1f, 0, 0}, {-half, half, 0}},
                          Case{0, 1, false, {-0.1f, 0, 0}, {-0.05f, 0, 0}}, Case{0, 0, true, {-0.1f, 0, 0}, {-half, half, 0}}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << ", manipulator " << c.manipulator << ", 4-vector " << c.vectorForm);
        VeltraCarControllerV2* car = AddDentingCar({cars_.size() * 6.0f, 0.3f, 0}, Panel(), c.yaw);
        car->impactDirManipulator = c.manipulator;
        Frames(1);
        // A copy is needed: a reference would follow the dent and each difference would come out
        // as zero.
        const std::vector<Vector3> before = Body(*car).sharedMesh()->vertices();
        const Vector3 origin = WorldVertex(*car, 0);
        if (c.vectorForm)
            car->OnMeshForce(Engine::Vector4(origin.x, origin.y, origin.z, 0.5f));
        else
            car->OnMeshForce(origin, 0.5f);
        EXPECT_EQ(Moved(*car, before, 0), c.contact) << Moved(*car, before, 0);
        EXPECT_EQ(Moved(*car, before, 1), Vector3::zero) << "the edge of the range";
        EXPECT_EQ(Moved(*car, before, 2), c.half) << Moved(*car, before, 2);
        EXPECT_EQ(Moved(*car, before, 3), Vector3::zero) << "out of range";
    }
}

TEST_F(DentTest, ADentRewritesTheCarsOwnMeshWithNewBoundsAndTheOldNormals) {
    const auto shared = Panel();
    VeltraCarControllerV2* dented = AddDentingCar({0, 0.3f, 0}, shared);
    VeltraCarControllerV2* other = AddDentingCar({6, 0.3f, 0}, shared);
    Frames(1);
    const std::vector<Vector3> normals = shared->normals();
    dented->OnMeshForce(WorldVertex(*dented, 0), 1.0f);

    const auto& own = Body(*dented).sharedMesh();
    EXPECT_NE(own, shared);
    // Vertex 0 goes from 0.9 to 0.7 at full force, still beyond vertex 2 at 0.65, so it keeps
    // deciding the bounds. Stale bounds would still read 0.9.
    EXPECT_NEAR(own->bounds().max().x, 0.7f, 1e-5f) << "vertex 0 moved in by maxMoveDelta";
    EXPECT_EQ(own->normals(), normals);
    // The first dent has to give the car a mesh of its own. Writing into the shared one would dent
    // each car built from the same model.
    EXPECT_EQ(Body(*other).sharedMesh(), shared);
    EXPECT_EQ(shared->vertices(), Panel()->vertices()) << "the other car keeps its body";
}

TEST_F(DentTest, AContactDentsByItsClosingSpeedWithTheVerticalPartDamped) {
    struct Case {
        Vector3 relativeVelocity;  // m/s; maxCollisionStrength 50 is a full-strength hit
        float force;
    };
    // Force is the damped speed over 50, capped at 1. 25 m/s sideways gives 0.5; 25 m/s vertical
    // counts as a tenth, 2.5 / 50 = 0.05; 100 m/s gives 2 and is cut to 1. The contact vertex then
    // moves 0.1, 0.01 and 0.2.
    for (const Case& c : {Case{{0, 0, 25}, 0.5f}, Case{{0, 25, 0}, 0.05f}, Case{{0, 0, 100}, 1.0f}, Case{{0, 0, 0}, 0.0f}}) {
        SCOPED_TRACE(c.relativeVelocity);
        VeltraCarControllerV2* car = AddDentingCar({cars_.size() * 6.0f, 0.3f, 0}, Panel());
        Frames(1);
        const std::vector<Vector3> before = Body(*car).sharedMesh()->vertices();
        Engine::Collision collision;
        collision.gameObject = Engine::GameObject::Create("Wall");
        collision.relativeVelocity = c.relativeVelocity;
        const Vector3 point = WorldVertex(*car, 0);
        collision.contacts.push_back({point, (car->transform()->position() - point).normalized()});
        car->OnCollisionEnter(collision);
        EXPECT_NEAR(Moved(*car, before, 0).magnitude(), kMaxMove * c.force, 1e-5f);
    }
}

TEST_F(DentTest, WithoutAListEveryMeshBelowTheCarDents) {
    VeltraCarControllerV2* listed = AddDentingCar({0, 0.3f, 0}, Panel());
    VeltraCarControllerV2* all = AddDentingCar({6, 0.3f, 0}, Panel());
    all->optionalMeshList.clear();
    VeltraCarControllerV2* off = AddDentingCar({12, 0.3f, 0}, Panel());
    // Both this switch and the cleared list are set before the first frame, because that is when
    // the controller gathers its meshes.
    off->CrashMode = false;
    Frames(1);
    EXPECT_EQ(listed->meshfilters.size(), 1u);
    EXPECT_EQ(all->meshfilters.size(), 5u) << "the body and the four wheel models";
    EXPECT_FLOAT_EQ(all->sqrDemRange, kRange * kRange);
    // The mesh is reached through optionalMeshList, since the test does not rely on meshfilters
    // being filled while CrashMode is off. With it on, this full-force hit would move vertex 0 by
    // 0.2.
    const std::vector<Vector3> before = off->optionalMeshList[0]->sharedMesh()->vertices();
    off->OnMeshForce(off->optionalMeshList[0]->transform()->TransformPoint(before[0]), 1.0f);
    EXPECT_EQ(off->optionalMeshList[0]->sharedMesh()->vertices(), before) << "no CrashMode, no dents";
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
