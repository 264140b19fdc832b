// The view switcher: chase, orbit, fixed, cockpit and wheel views in turn with the key C or the
// HUD's button, passing over views that are off or that the car has no marker for.
#include <vector>

#include "game/cameras/CameraMarkers.h"
#include "game/cameras/VeltraCarCameraConfig.h"
#include "tests/game/cameras/CameraFixture.h"

namespace Quarlow::Projects::Ironhowl::Cameras::Testing {
namespace {

using Mode = VeltraCamManager::Mode;

// Adds to the camera fixture the markers that give a car its cockpit and wheel views. A marker is
// a child of the car, so it moves with it, and the tests compare the camera with the marker's
// current world pose.
class CameraModesTest : public CameraTest {
protected:
    template <class Marker>
    static Engine::Transform* AddMarker(const HandCar& car, const char* name, const Vector3& at, float yaw) {
        // The component type says which view the marker serves; the name only helps when reading a
        // failure.
        GameObject* marker = GameObject::Create(name);
        marker->transform()->SetParent(car.root->transform(), false);
        marker->transform()->SetLocalPosition(at);
        // The 5 degree pitch sets the marker apart from the car's own rotation, so a camera that
        // copied the car instead of the marker would fail ExpectAt.
        marker->transform()->SetLocalRotation(Engine::Quaternion::Euler(5, yaw, 0));
        marker->AddComponent<Marker>();
        return marker->transform();
    }
    static Engine::Transform* Cockpit(const HandCar& car) {
        return AddMarker<VeltraCockpitCamera>(car, "Cockpit", {-0.4f, 1.2f, 0.3f}, 0.0f);
    }
    static Engine::Transform* WheelView(const HandCar& car) {
        return AddMarker<VeltraWheelCamera>(car, "WheelCamera", {-1.2f, 0.5f, 1.0f}, 10.0f);
    }

    void ExpectAt(const Engine::Transform& seat) const {
        EXPECT_LT(Vector3::Distance(camera_->transform()->position(), seat.position()), 1e-4f);
        // A dot product of 0.99999 allows about half a degree between the two rotations.
        EXPECT_GT(Engine::Quaternion::Dot(camera_->transform()->rotation(), seat.rotation()), 0.99999f);
        EXPECT_FLOAT_EQ(FieldOfView(), VeltraCamManager::kRiderFieldOfView);
    }
};

TEST_F(CameraModesTest, EachChangeGoesToTheNextViewTheCarAndSettingsAllow) {
    struct Case {
        const char* name;
        // The first two are settings of the switcher; the last two decide whether the car gets
        // that marker.
        bool orbit, fixed, cockpit, wheel;
        std::vector<int> modes;  // after each change
    };
    // The numbers are Mode values: 0 chase, 1 orbit, 2 fixed, 3 cockpit, 4 wheel. With orbit and
    // wheel only, a change from 1 passes over 2 and 3 to reach 4, and the next wraps round to 0.
    const Case cases[] = {
        {"every view", true, true, true, true, {1, 2, 3, 4, 0, 1}},
        {"no views but the chase", false, false, false, false, {0, 0, 0}},
        {"orbit and wheel", true, false, false, true, {1, 4, 0, 1}},
        {"fixed and cockpit", false, true, true, false, {2, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A car away from the origin and turned by 40 degrees exposes a mix-up of local and world
        // coordinates.
        HandCar car = Car("Car", {3, 0, 4}, 40.0f);
        Engine::Transform* cockpit = c.cockpit ? Cockpit(car) : nullptr;
        Engine::Transform* wheel = c.wheel ? WheelView(car) : nullptr;
        Follow(car);
        modes_->useOrbitCamera = c.orbit;
        modes_->useFixedCamera = c.fixed;
        // The switcher is shared by all rows and still holds the last view of the row before, so
        // each row has to start from the chase view.
        modes_->cameraChangeCount = Mode::Chase;
        Frames(2);
        for (int expected : c.modes) {
            SCOPED_TRACE(expected);
            modes_->ChangeCamera();
            // Taken after the change but before its frames run, so the fixed view is checked
            // against the place where the camera stood when it was chosen.
            const Vector3 before = camera_->transform()->position();
            Frames(3);
            EXPECT_EQ(modes_->cameraChangeCount, expected);
            EXPECT_EQ(chase_->enabled(), expected == Mode::Chase);
            EXPECT_EQ(modes_->orbitScript->enabled(), expected == Mode::Orbit);
            if (expected == Mode::Orbit) {
                EXPECT_EQ(modes_->orbitScript->target.Get(), car.root->transform());
            }
            if (expected == Mode::Fixed) {
                EXPECT_EQ(camera_->transform()->position(), before) << "stays where it is";
            }
            if (expected == Mode::Cockpit) ExpectAt(*cockpit);
            if (expected == Mode::Wheel) ExpectAt(*wheel);
        }
        // Removed at once, so that the next row does not begin with two cars in the scene.
        Engine::Object::DestroyImmediate(car.root);
    }
}

TEST_F(CameraModesTest, TheKeyCChangesTheView) {
    HandCar car = Car("Car", {0, 0, 0});
    Follow(car);
    // With no markers on the car, orbit is the one extra view, so the second press must come back
    // to the chase.
    modes_->useOrbitCamera = true;
    Frames(2);
    PressKey(Engine::KeyCode::C);
    EXPECT_EQ(modes_->cameraChangeCount, Mode::Orbit);
    PressKey(Engine::KeyCode::C);
    EXPECT_EQ(modes_->cameraChangeCount, Mode::Chase);
}

TEST_F(CameraModesTest, TheCarsCameraConfigSetsTheChaseAndOrbitDistances) {
    HandCar car = Car("Car", {0, 0, 0});
    // Added before the camera follows any car, yet its default distances are taken straight away.
    auto* config = car.root->AddComponent<VeltraCarCameraConfig>();
    EXPECT_EQ(chase_->distance, 10.0f) << "taken when it is enabled";
    EXPECT_EQ(chase_->height, 5.0f);
    Follow(car);
    HandCar respawned = Car("Respawned bot", {20, 0, 0});
    respawned.root->AddComponent<VeltraCarCameraConfig>()->distance = 4.0f;
    EXPECT_EQ(chase_->distance, 10.0f) << "another car's spawn leaves the followed car's view alone";

    // Changed after the component was enabled, so 8 and 3 can reach the cameras only if the
    // followed car's config is read again later.
    config->distance = 8.0f;
    config->height = 3.0f;
    modes_->useOrbitCamera = true;
    Frames(2);
    modes_->ChangeCamera();
    EXPECT_EQ(chase_->distance, 8.0f);
    EXPECT_EQ(chase_->height, 3.0f);
    EXPECT_EQ(modes_->orbitScript->distance, 8.0f);
}

TEST_F(CameraModesTest, TheCockpitViewRidesTheCar) {
    HandCar car = Car("Car", {0, 0, 0});
    Engine::Transform* cockpit = Cockpit(car);
    Follow(car);
    Frames(2);
    modes_->ChangeCamera();
    ASSERT_EQ(modes_->cameraChangeCount, Mode::Cockpit);
    car.Drive({0, 0, 10});
    // 25 frames of 0.02 s at 10 m/s move the car about 5 m, so the check for more than 4 m leaves
    // some slack and proves that the seat really moved.
    Frames(25);
    EXPECT_GT(car.root->transform()->position().z, 4.0f);
    ExpectAt(*cockpit);
}

TEST_F(CameraModesTest, ACarReplacedUnderTheCameraNeverTakesTheCameraAlongOrLeavesItFrozen) {
    struct Case {
        Mode view;
        Mode after;
    };
    // The fresh car has no markers, so the cockpit and wheel views fall back to the chase. Orbit
    // needs no marker and carries on with the new car as its target.
    for (const Case& c : {Case{Mode::Cockpit, Mode::Chase}, Case{Mode::Wheel, Mode::Chase}, Case{Mode::Orbit, Mode::Orbit}}) {
        SCOPED_TRACE(static_cast<int>(c.view));
        HandCar car = Car("Car", {0, 0, 0});
        Cockpit(car);
        WheelView(car);
        Follow(car);
        modes_->useOrbitCamera = c.view == Mode::Orbit;
        // One step before the wanted view, so a single ChangeCamera lands on it: for the wheel, 3
        // becomes 4.
        modes_->cameraChangeCount = c.view - 1;
        Frames(2);
        modes_->ChangeCamera();
        ASSERT_EQ(modes_->cameraChangeCount, c.view);

        // The respawn: a fresh car followed, the old one removed in the same frame.
        HandCar fresh = Car("Fresh car", {10, 0, 0});
        // The new car is followed before the old one goes, so the camera is not left without a car
        // in between.
        Follow(fresh);
        Engine::Object::Destroy(car.root);
        Frames(2);
        // A camera parented to the old car would have been destroyed together with it.
        ASSERT_TRUE(camera_->IsAlive());
        EXPECT_EQ(modes_->cameraChangeCount, c.after);
        EXPECT_EQ(chase_->enabled(), c.after == Mode::Chase);
        if (c.after == Mode::Orbit) {
            EXPECT_EQ(modes_->orbitScript->target.Get(), fresh.root->transform());
        }
        Engine::Object::DestroyImmediate(fresh.root);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Cameras::Testing
