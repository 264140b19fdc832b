// Tyre marks: the scene's ring of marks and its mesh, and the wheels that add to it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/effects/VeltraWheelSkidmarks.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/effects/EffectsTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
namespace {

using Engine::Vector3;

// Registers two empty scenes under the names the tests load, so a scene change brings in no
// objects of its own.
class SkidmarksTest : public Engine::Testing::PhysicsTest {
protected:
    SkidmarksTest() {
        Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("Game", [](Engine::Scene&) {});
    }

    // maxMarks is set while the batch is still open, so the size is in place before the batch
    // releases the new component. The test with a ring of 8 depends on this.
    VeltraSkidmarks* MakeSkidmarks(int maxMarks = 1024) {
        Engine::World::Get().BeginBatch();
        auto* marks = Engine::GameObject::Create("Skidmarks")->AddComponent<VeltraSkidmarks>();
        marks->maxMarks = maxMarks;
        Engine::World::Get().EndBatch();
        return marks;
    }
    // One trail of n marks a metre apart along +Z, continuing from `last`; returns the last number.
    static int Trail(VeltraSkidmarks& marks, int n, int last = -1, float x = 0.0f) {
        // Each mark takes the number of the one before it, and a `last` of -1 begins a new trail.
        // z starts again from 0 in every call, even when the trail continues.
        for (int i = 0; i < n; ++i) last = marks.AddSkidMark({x, 0, static_cast<float>(i)}, Vector3::up, 0.5f, last);
        return last;
    }
    // Each drawn segment has four vertices of its own and shares none with its neighbours, so
    // dividing by four counts the segments.
    static int Quads(const VeltraSkidmarks& marks) { return marks.mesh()->vertexCount() / 4; }

    // The frame after the request lets the scene change take place before the test builds its
    // objects.
    void LoadScene(const char* name) {
        Engine::SceneManager::LoadScene(name);
        Frames(1);
    }
};

TEST_F(SkidmarksTest, AMarkKeepsItsIntensityUpToOneAndANegativeOneIsRefused) {
    VeltraSkidmarks* marks = MakeSkidmarks();
    struct Case {
        float given;
        int number;  // what AddSkidMark answers
        float kept;
    };
    // The numbers 0 to 3 follow from the order of the cases, since all go into one ring. The
    // refused mark answers -1 and uses up no number, which is why four marks are counted at the
    // end.
    for (const Case& c : {Case{0.15f, 0, 0.15f}, Case{1.0f, 1, 1.0f}, Case{1.7f, 2, 1.0f}, Case{0.0f, 3, 0.0f},
                          Case{-0.1f, -1, 0.0f}}) {
        const int number = marks->AddSkidMark(Vector3::zero, Vector3::up, c.given, -1);
        EXPECT_EQ(number, c.number) << c.given;
        // A refused mark has no place in the ring, and -1 must not be used as an index.
        if (number >= 0) {
            EXPECT_FLOAT_EQ(marks->skidmarks[number].intensity, c.kept) << c.given;
        }
    }
    EXPECT_EQ(marks->numMarks, 4);
}

// A wheel's slip amounts (absolute values) → whether it marks, and the mark as the ring keeps it.
TEST_F(SkidmarksTest, WheelSlipGivesTheMarkAndItsIntensity) {
    VeltraSkidmarks* marks = MakeSkidmarks();
    auto* wheel = Engine::GameObject::Create("Wheel")->AddComponent<VeltraWheelSkidmarks>();
    struct Case {
        float sideways, forward;
        bool marks;
        float intensity;
    };
    // 0.3 sideways gives 0.15 and 0.6 forward gives 0.24, while 2.5 forward reaches the full 1.0
    // and a sideways slip on top adds nothing to it. The last two cases sit exactly on the limits,
    // 0.25 sideways and 0.5 forward: a wheel marks only above them.
    for (const Case& c : {Case{0.3f, 0.0f, true, 0.15f}, Case{0.0f, 2.5f, true, 1.0f}, Case{0.3f, 2.5f, true, 1.0f},
                          Case{0.0f, 0.6f, true, 0.24f}, Case{0.25f, 0.0f, false, 0}, Case{0.0f, 0.5f, false, 0}}) {
        wheel->wheelSlipAmountSideways = c.sideways;
        wheel->wheelSlipAmountForward = c.forward;
        EXPECT_EQ(wheel->Slipping(), c.marks) << c.sideways << " / " << c.forward;
        if (!c.marks) continue;
        // Each mark is a trail of its own (-1), so the cases do not affect each other. The few
        // numbers stay far below the ring's 1024 places and can index it directly.
        const int n = marks->AddSkidMark(Vector3::zero, Vector3::up,
                                         VeltraWheelSkidmarks::MarkIntensity(c.sideways, c.forward), -1);
        EXPECT_NEAR(marks->skidmarks[n].intensity, c.intensity, 1e-6f) << c.sideways << " / " << c.forward;
    }
}

TEST_F(SkidmarksTest, ATrailIsOneQuadPerMarkAfterTheFirstAcrossItsDirection) {
    VeltraSkidmarks* marks = MakeSkidmarks();
    // Half of this width to each side gives the edges at x = -0.2 and 0.2 expected below.
    marks->markWidth = 0.4f;
    const int first = marks->AddSkidMark({0, 0, 0}, Vector3::up, 0.2f, -1);
    const int second = marks->AddSkidMark({0, 0, 1}, Vector3::up, 0.6f, first);
    marks->AddSkidMark({0, 0, 2}, Vector3::up, 1.0f, second);
    Frames(1);
    const Engine::Mesh& mesh = *marks->mesh();
    // Three marks make two segments of four vertices. The first mark alone draws nothing.
    ASSERT_EQ(mesh.vertexCount(), 8);
    // Second segment: the second mark's edges, then the third's, lifted by groundOffset;
    // heading +Z, the left edge is at -X.
    const Vector3 expected[4] = {{-0.2f, 0.02f, 1}, {0.2f, 0.02f, 1}, {-0.2f, 0.02f, 2}, {0.2f, 0.02f, 2}};
    // The offset of 4 skips the first segment's vertices and lands on the second's.
    for (int i = 0; i < 4; ++i) EXPECT_LT(Vector3::Distance(mesh.vertices()[4 + i], expected[i]), 1e-5f) << i;
    // The trail's first segment borrows the second mark's edges: no taper at the start.
    EXPECT_EQ(mesh.vertices()[0], mesh.vertices()[2]);
    // The alpha carries each mark's intensity: the second mark's 0.6 at the segment's near end,
    // the third's 1.0 at its far end, so the strength blends along the trail.
    const float alphas[4] = {0.6f, 0.6f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mesh.colors()[4 + i].a, alphas[i]);
        EXPECT_FLOAT_EQ(mesh.colors()[4 + i].r, 0.0f);
    }
    // Each quad is two triangles, and the second quad repeats the first's pattern shifted by 4.
    // With the vertices in the order near left, near right, far left, far right, the triangles run
    // clockwise seen from above.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
    // Vertex 5 is the right edge at the near end of the second segment.
    EXPECT_EQ(mesh.uv()[5], Engine::Vector2(1, 0));
    EXPECT_EQ(mesh.normals().size(), 8u);
    // The tangent points across the trail towards its left edge, which is -X for a trail heading
    // along +Z.
    EXPECT_EQ(mesh.tangents()[4], Engine::Vector4(-1, 0, 0, 1));
}

// One trail of `marks` marks in the 1024-mark ring: a segment is drawn only while the mark it
// starts from is newer than the oldest mark of the ring (the next to be overwritten).
struct RingCase {
    int marks;
    int quads;
};
void PrintTo(const RingCase& c, std::ostream* out) { *out << c.marks << " marks"; }

class SkidmarkRing : public SkidmarksTest, public ::testing::WithParamInterface<RingCase> {};

// Mark i of the trail lies at z = i, so a vertex's z tells which mark it came from. After 1030
// marks the ring holds 6 to 1029, and a vertex below z = 6 would belong to a lost mark.
TEST_P(SkidmarkRing, OldestMarksVanishAndSegmentsFromOverwrittenMarksAreNotDrawn) {
    VeltraSkidmarks* marks = MakeSkidmarks();
    Trail(*marks, GetParam().marks);
    Frames(1);
    EXPECT_EQ(Quads(*marks), GetParam().quads);
    for (const Vector3& v : marks->mesh()->vertices())
        EXPECT_GE(v.z, static_cast<float>(GetParam().marks - 1024)) << "a mark that left the ring is drawn";
}

// With 1023 marks nothing has been overwritten yet and all 1022 segments are drawn. At 1024, mark
// 0 is next to go, so only segments starting from marks 1 to 1022 count: again 1022. At 1025 the
// starts are 2 to 1023, and from there on the number stays the same.
INSTANTIATE_TEST_SUITE_P(Counts, SkidmarkRing,
                         ::testing::Values(RingCase{1, 0}, RingCase{2, 1}, RingCase{1023, 1022}, RingCase{1024, 1022},
                                           RingCase{1025, 1022}, RingCase{1030, 1022}, RingCase{3000, 1022}));

TEST_F(SkidmarksTest, ATrailWhosePreviousMarkWasOverwrittenDrawsNoSegment) {
    VeltraSkidmarks* marks = MakeSkidmarks(8);
    const int oldTrail = Trail(*marks, 2, -1, 5.0f);   // marks 0, 1
    Trail(*marks, 8, -1, 0.0f);                         // marks 2..9 overwrite 0 and 1
    // This is mark 10, which goes into place 10 % 8 = 2. Place 1 now holds mark 9 at x = 0, so
    // trusting the old number would draw a quad right across from there to x = 5.
    marks->AddSkidMark({5, 0, 2}, Vector3::up, 0.5f, oldTrail);  // continues from the lost mark 1
    Frames(1);
    for (const Vector3& v : marks->mesh()->vertices()) EXPECT_LT(v.x, 1.0f) << "segment from a lost mark";
    // The second trail must still be drawn; with an empty mesh the loop above would pass without
    // checking anything.
    EXPECT_GT(Quads(*marks), 0);
}

// The mesh's version stands for a rebuild. The sequence covers single and repeated adds as well as
// idle frames, and the very first mark counts as a rebuild although it draws no quad yet.
TEST_F(SkidmarksTest, TheMeshIsRebuiltOnlyInFramesThatAddedAMark) {
    VeltraSkidmarks* marks = MakeSkidmarks();
    int last = -1;
    for (bool adds : {true, false, false, true, true, false, true, false}) {
        // Read before the mark is added, so a change seen after the frame belongs to this round
        // alone.
        const uint64_t before = marks->mesh()->version();
        if (adds) last = Trail(*marks, 1, last);
        Frames(1);
        EXPECT_EQ(marks->mesh()->version() != before, adds);
    }
}

// Cars on the ground with a skidmarks object: a wheel on each corner.
class WheelMarksTest : public SkidmarksTest {
protected:
    Engine::Testing::Car MakeMarkingCar() {
        Engine::Testing::Car car = Engine::Testing::MakeCar("Car", {0, Engine::Testing::kRideHeight, 0});
        // The wheels find the body through the car's controller, which stays off here.
        auto* controller = car.body->gameObject()->AddComponent<VeltraCarControllerV2>();
        // A running controller could drive or brake the car; with it off, the motion comes only
        // from the velocity the test sets.
        controller->SetEnabled(false);
        for (Engine::WheelCollider* w : car.wheels) w->gameObject()->AddComponent<VeltraWheelSkidmarks>()->vehicle = controller;
        return car;
    }
    static VeltraWheelSkidmarks* Wheel(const Engine::Testing::Car& car, int i) {
        return car.wheels[i]->gameObject()->GetComponent<VeltraWheelSkidmarks>();
    }
};

struct MotionCase {
    const char* name;
    Vector3 velocity;
    bool marks;
};
void PrintTo(const MotionCase& c, std::ostream* out) { *out << c.name; }

class WheelMotion : public WheelMarksTest, public ::testing::WithParamInterface<MotionCase> {};

// The first frames let the car settle and the wheels reach their speed, and only the marks after
// that are judged. Each later frame compares wheel 0's mark number before and after, to see
// whether the new mark names the old one as its predecessor.
TEST_P(WheelMotion, ASlidingCarLaysConnectedTrailsAndARollingOneNone) {
    const MotionCase& c = GetParam();
    Engine::Testing::Ground();
    VeltraSkidmarks* marks = MakeSkidmarks();
    Engine::Testing::Car car = MakeMarkingCar();
    Frames(25);  // settle on the springs
    car.body->SetVelocity(c.velocity);
    Frames(10);  // a rolling car's wheels spin up to its speed
    // Marks left while landing or spinning up are already in this count, so a rolling car may have
    // some here and still pass.
    const int marked = marks->numMarks;
    int continued = 0;
    for (int step = 0; step < 10; ++step) {
        const int before = Wheel(car, 0)->lastSkidmark;
        Frames(1);
        const int now = Wheel(car, 0)->lastSkidmark;
        // A mark number of -1 means that the wheel has no trail, so frames that start or end one
        // are left out. Mark numbers keep growing while the ring wraps, hence the modulo to find
        // the place.
        continued += before != -1 && now != -1 && marks->skidmarks[now % marks->maxMarks].lastIndex == before;
    }
    EXPECT_EQ(marks->numMarks > marked, c.marks);
    EXPECT_EQ(continued > 0, c.marks) << "marks continue the wheel's trail";
    if (!c.marks) return;
    const auto& mark = marks->skidmarks[Wheel(car, 0)->lastSkidmark % marks->maxMarks];
    EXPECT_NEAR(mark.pos.y, 0.02f, 0.05f) << "on the ground, lifted by groundOffset";
    EXPECT_GT(Quads(*marks), 0);
}

// The last argument turns each case's name into part of the test's name, so these names may hold
// only letters, digits and underscores, and must differ.
INSTANTIATE_TEST_SUITE_P(Motions, WheelMotion,
                         ::testing::Values(MotionCase{"SlidingSideways", {9, 0, 0}, true},
                                           MotionCase{"RollingStraight", {0, 0, 9}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelMarksTest, WithoutASkidmarksObjectEachWheelLogsOneErrorAndDrawsNothing) {
    // The capture starts before the car is built, so messages logged while the wheels start up are
    // counted too.
    Testing::ProblemLog log;
    Engine::Testing::Ground();
    Engine::Testing::Car car = MakeMarkingCar();
    Frames(5);
    car.body->SetVelocity({9, 0, 0});
    Frames(10);
    // One message for each of the four wheels after 15 frames: a wheel that repeated its complaint
    // every frame would give many more.
    EXPECT_EQ(log.messages.size(), 4u);
    for (const std::string& m : log.messages) EXPECT_EQ(m, "No skidmarks object found. Skidmarks will not be drawn.");
    EXPECT_EQ(Wheel(car, 0)->lastSkidmark, -1);
}

// A skidmarks object is present and the car slides at the same speed as in the sliding case, so
// the scene must be what keeps the wheels from marking. They also stay silent, unlike when the
// object is not there.
TEST_F(WheelMarksTest, InTheMenuWheelsMarkNothing) {
    Testing::ProblemLog log;
    LoadScene("Menu");
    Engine::Testing::Ground();
    VeltraSkidmarks* marks = MakeSkidmarks();
    Engine::Testing::Car car = MakeMarkingCar();
    Frames(5);
    car.body->SetVelocity({9, 0, 0});
    Frames(10);
    EXPECT_EQ(marks->numMarks, 0);
    EXPECT_TRUE(log.messages.empty());
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle
