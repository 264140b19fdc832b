// The small camera and turntable components the scenes may carry: the wall-avoiding zoom camera,
// the camera flights, the camera path, the decoration spinner and the showroom turntable.
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Light.h"
#include "game/cameras/CamTransform.h"
#include "game/cameras/CameraCollision.h"
#include "game/cameras/CameraMove.h"
#include "game/cameras/ObjectRotate.h"
#include "game/cameras/TouchRotate.h"
#include "tests/game/cameras/CameraFixture.h"

namespace Quarlow::Projects::Ironhowl::Cameras::Testing {
namespace {

using Engine::Quaternion;
using Engine::Transform;

using SceneCameraTest = CameraTest;

Transform* Point(const char* name, const Vector3& at, const Quaternion& rotation = Quaternion::identity) {
    GameObject* point = GameObject::Create(name);
    point->transform()->SetPositionAndRotation(at, rotation);
    return point->transform();
}

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so the threshold allows about half a degree.
bool Same(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 0.99999f; }

TEST_F(SceneCameraTest, TheZoomCameraStopsAMetreShortOfAWallAndZoomsWithTheWheel) {
    Transform* focus = Point("Focus", {0, 1, 0});
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetParent(focus, false);
    // The eye hangs six metres behind the focus at the same height, so with an unrotated parent
    // its world z equals its local z.
    eye->transform()->SetLocalPosition({0, 0, -6});
    auto* zoom = eye->AddComponent<CameraCollision>();
    Frames(2);
    EXPECT_EQ(zoom->maxZoomIn, 6);
    EXPECT_NEAR(eye->transform()->position().z, -6.0f, 1e-3f) << "nothing in the way";

    GameObject* wall = Engine::Testing::Box("Wall", {0, 1, -3}, {10, 10, 1});
    Frames(2);
    // The wall is centred on z -3 and is 1 deep, so its face towards the focus is at -2.5; a metre
    // nearer gives -1.5.
    EXPECT_NEAR(eye->transform()->position().z, -2.5f + 1.0f, 0.05f) << "a metre in front of the wall's face";

    // With the wall still there the eye would be held at -1.5 and the wheel step could not be
    // seen.
    Engine::Object::DestroyImmediate(wall);
    input_.MouseWheel(1.0f);
    // The wheel step changes the limit at once, but the eye is given 60 frames to reach it.
    Frames(60);
    EXPECT_EQ(zoom->maxZoomIn, 5);
    EXPECT_EQ(zoom->maxZoomOut, 6);
    EXPECT_NEAR(eye->transform()->position().z, -5.0f, 1e-3f) << "one step nearer";
}

TEST_F(SceneCameraTest, AFlightToOneTargetEndsOnItsPoseAndThenPutsTheLightsOut) {
    GameObject* lamp = GameObject::Create("Lamp");
    auto* light = lamp->AddComponent<Engine::Light>();
    Transform* goal = Point("Goal", {10, 2, 5}, Quaternion::Euler(20, 90, 0));
    // OneTarget keeps its default here; the test of several targets has to turn it off.
    auto* flight = GameObject::Create("Flyer")->AddComponent<CameraMove>();
    flight->Target = goal;
    flight->speedPos = flight->speedRot = 10.0f;
    // The list takes the lamp's object, while the checks read the enabled flag of its Light
    // component.
    flight->Lightings = {lamp};
    // Ten frames are too few for the flight to arrive, which separates putting the lights out on
    // arrival from doing so at the start.
    Frames(10);
    EXPECT_TRUE(light->enabled()) << "on until the camera has arrived";
    Frames(300);
    EXPECT_EQ(flight->transform()->position(), goal->position());
    EXPECT_TRUE(Same(flight->transform()->rotation(), goal->rotation()));
    EXPECT_FALSE(light->enabled());
}

TEST_F(SceneCameraTest, AFlightAlongTargetsVisitsThemInOrderAndStopsAtTheLast) {
    // A and B share a rotation, so the leg between them is pure movement; the leg to C changes
    // both position and rotation. A flight must finish either kind before it moves on.
    Transform* stops[] = {Point("A", {0, 0, 5}, Quaternion::Euler(0, 30, 0)), Point("B", {5, 0, 5}, Quaternion::Euler(0, 30, 0)),
                          Point("C", {5, 3, 0}, Quaternion::Euler(30, 120, 0))};
    auto* flight = GameObject::Create("Flyer")->AddComponent<CameraMove>();
    flight->OneTarget = false;
    flight->Targets = {stops[0], stops[1], stops[2]};
    flight->speedPos = flight->speedRot = 5.0f;
    Frames(5);
    EXPECT_EQ(flight->n, 0) << "waits for startMoving";
    flight->startMoving = true;
    int reached = 0;
    // The flight clears startMoving itself at the last target. The frame limit keeps a stuck
    // flight from hanging the test, and the check after the loop tells the two endings apart.
    for (int frame = 0; frame < 600 && flight->startMoving; ++frame) {
        Frames(1);
        // The index may stay the same for many frames during one leg, so only a decrease is an
        // error.
        EXPECT_GE(flight->n, reached) << "never goes back";
        reached = flight->n;
    }
    EXPECT_FALSE(flight->startMoving);
    EXPECT_EQ(flight->n, 2);
    EXPECT_TRUE(Same(flight->transform()->rotation(), stops[2]->rotation()));
}

TEST_F(SceneCameraTest, ACameraPathGoesRoundItsPointsAgainAndAgainLookingAtOnePoint) {
    auto* path = GameObject::Create("PathCamera")->AddComponent<CamTransform>();
    path->speed = 25000.0f;  // half a metre a frame
    path->observPoint = Point("Look", {2, 0, 2});
    // The points form a square with 4 m sides round the look point. At half a metre a frame a side
    // takes about 8 frames and a round about 32, so 120 frames hold more than the two rounds
    // checked below.
    for (const Vector3& at : {Vector3(0, 1, 0), Vector3(4, 1, 0), Vector3(4, 1, 4), Vector3(0, 1, 4)})
        path->trackPoints.emplace_back(Point("Track", at));
    std::vector<int> headedFor;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // The index is recorded only when it changes, which turns 120 frames into a list of
        // visits. The empty check has to come first because back() needs an element.
        if (headedFor.empty() || headedFor.back() != path->i) headedFor.push_back(path->i);
        const Vector3 toLook = (path->observPoint->position() - path->transform()->position()).normalized();
        ASSERT_GT(Vector3::Dot(path->transform()->forward(), toLook), 0.9999f);
    }
    // 4 stands for "past the last point" for one frame, then it starts again.
    ASSERT_GE(headedFor.size(), 11u);
    // Eleven entries are two full rounds and the start of a third. Later entries depend on how far
    // the remaining frames get, so they are left out.
    EXPECT_THAT(std::vector<int>(headedFor.begin(), headedFor.begin() + 11),
                ::testing::ElementsAre(0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0));
}

TEST_F(SceneCameraTest, TheSpinnerTurnsEachTargetAboutItsOwnAxisEveryFrame) {
    std::vector<std::string> warnings;
    const int listener = Engine::Debug::AddListener([&](const Engine::LogEntry& e) {
        if (e.type != Engine::LogType::Log) warnings.push_back(e.message);
    });
    auto* spinner = GameObject::Create("Spinner")->AddComponent<ObjectRotate>();
    spinner->Speed = 3.0f;
    // With a tilt of 45 degrees the objects' own X and Y axes differ from the world's, so turning
    // about the wrong set gives a different rotation.
    const Quaternion tilted = Quaternion::Euler(0, 0, 45);
    struct Case {
        const char* axis;
        Vector3 about;
    };
    // W names no axis; its zero vector marks the target that must keep its rotation.
    const Case cases[] = {{"X", Vector3::right}, {"Y", Vector3::up}, {"Z", Vector3::forward}, {"W", Vector3::zero}};
    for (const Case& c : cases) {
        spinner->Targets.emplace_back(Point(c.axis, {}, tilted));
        // Targets and AxisXYZ are matched by index, so they grow together.
        spinner->AxisXYZ.push_back(c.axis);
    }
    Frames(10);
    // The listener writes to a local vector by reference, so it must be gone before the vector is.
    Engine::Debug::RemoveListener(listener);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].axis);
        const Quaternion wanted =
            cases[i].about == Vector3::zero ? tilted : tilted * Quaternion::AngleAxis(30.0f, cases[i].about);
        EXPECT_TRUE(Same(spinner->Targets[i]->rotation(), wanted));
    }
    // Exactly one entry is allowed after ten frames, so the warning must not repeat every frame.
    EXPECT_THAT(warnings, ::testing::ElementsAre(::testing::HasSubstr("target 3 has no axis X, Y or Z")));
}

class TurntableTest : public CameraTest {
protected:
    void TearDown() override {
        // The static callback captures the running test, so it is cleared before the base class
        // takes the scene down.
        TouchRotate::shownCar = nullptr;
        CameraTest::TearDown();
    }
    // The turntable and the yaw of the platform and the car after a few physics steps.
    TouchRotate* Turntable(int type) {
        platform_ = Point("Platform", {});
        car_ = Point("Car", {});
        auto* table = GameObject::Create("Turntable")->AddComponent<TouchRotate>();
        // The settings go in before the first frame, so the turntable never runs with its
        // defaults.
        table->platform = platform_;
        table->type = type;
        table->axis = TouchRotate::Yaw;
        table->TouchSpeed = 0.5f;
        table->AutoSpeed = 1.0f;
        Frames(1);
        return table;
    }
    // Signed yaw in degrees, so differences are right only while the turn does not cross 180.
    float Yaw(const Transform* t) const { return Engine::Mathf::DeltaAngle(0.0f, t->eulerAngles().y); }

    Transform* platform_ = nullptr;
    Transform* car_ = nullptr;
};

TEST_F(TurntableTest, TheMouseDragTurnsThePlatformAndTheShownCarAndOtherwiseTheyTurnByThemselves) {
    // Set before the turntable is made, because making it already runs a frame.
    TouchRotate::shownCar = [this] { return car_; };
    Turntable(TouchRotate::Mouse);
    const float start = Yaw(platform_);
    Frames(4);
    EXPECT_NEAR(Yaw(platform_) - start, 4.0f, 1e-3f) << "autorotation, one degree a physics step";

    input_.MouseMove({300, 200});
    input_.MouseButton(0, true);
    Frames(2);  // the press only marks where the drag starts
    const float beforeDrag = Yaw(platform_);
    input_.MouseMove({280, 200});  // 20 pixels to the left
    Frames(2);
    // Dragging left turns the yaw up: 20 pixels at 0.5 give 10 degrees. Any autorotation during
    // the two frames would add to that and fail the check.
    EXPECT_NEAR(Yaw(platform_) - beforeDrag, 20 * 0.5f, 1e-3f);
    EXPECT_NEAR(Yaw(car_), Yaw(platform_), 1e-3f) << "the car turns with it";
    input_.MouseButton(0, false);
}

TEST_F(TurntableTest, AFingerTurnsTheTurntableOnlyWhileACarIsShown) {
    struct Case {
        bool carShown;
        float turned;
    };
    for (const Case& c : {Case{false, 0.0f}, Case{true, 15.0f}}) {
        SCOPED_TRACE(c.carShown);
        TouchRotate::shownCar = [this, &c] { return c.carShown ? car_ : nullptr; };
        TouchRotate* table = Turntable(TouchRotate::Touch);
        input_.TouchBegin(1, {400, 300});
        Frames(2);
        const float before = Yaw(platform_);
        input_.TouchMove(1, {370, 300});  // 30 pixels to the left
        Frames(2);
        // 30 pixels at 0.5 give 15 degrees with a car and none without. The zero case also shows
        // that a held finger leaves no autorotation running.
        EXPECT_NEAR(Yaw(platform_) - before, c.turned, 1e-3f);
        input_.TouchEnd(1, {370, 300});
        Frames(1);
        // Removed at once, since the next case's turntable would otherwise be a second one and
        // remove itself.
        Engine::Object::DestroyImmediate(table->gameObject());
    }
}

TEST_F(TurntableTest, ASecondTurntableRemovesItself) {
    TouchRotate* first = Turntable(TouchRotate::Mouse);
    // A Ref reads as false once its object is destroyed, whereas a plain pointer would be left
    // dangling.
    const Engine::Ref<TouchRotate> second = GameObject::Create("Another")->AddComponent<TouchRotate>();
    Frames(2);
    EXPECT_EQ(TouchRotate::main(), first);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Cameras::Testing
