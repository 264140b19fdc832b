// The opponents' arrows and name labels: moved into the HUD at start, placed over the car on the
// screen every physics step, on the bottom edge for a car behind the camera, gone with the wreck.
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/UIManager.h"
#include "tests/game/vehicle/CombatFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Vector3;

// Adds a HUD parent for the markers and a main camera to the combat world. Both exist before a
// test calls StartMatch, which is when the markers are expected to change parent.
class CombatLabelsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Engine::GameObject* canvas = Engine::DefaultControls::CreateCanvas("HUD");
        arrows_ = Engine::DefaultControls::CreateObject(canvas, "Arrows");
        hud_ = canvas->AddComponent<Hud::UIManager>();
        hud_->SetEnabled(false);  // only its arrowsParent is needed here
        hud_->arrowsParent = arrows_;
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera_ = eye->AddComponent<Engine::Camera>();
    }

    // A car with an arrow and a name label inside it, as the templates carry them.
    VeltraCarControllerV2* AddMarkedCar(const Vector3& position) {
        VeltraCarControllerV2* car = AddCar(1000.0f, position);
        Engine::GameObject* root = car->gameObject();
        // The order matters: slot 0 is the arrow and slot 1 the label, and Arrow, Label and the
        // slot numbers in the tests below rely on it.
        car->UIobjs = {Engine::DefaultControls::CreateImage(root, "TargetArrow", Engine::Color::white)->gameObject(),
                       Engine::DefaultControls::CreateText(root, "NameLabel", "")->gameObject()};
        car->isArrows = car->isNames = true;
        car->fontSize = 23;
        car->fontStyle = Engine::FontStyle::Bold;
        return car;
    }

    // The camera at the car's height, looking along +z (or back along -z).
    void LookFrom(const Vector3& position, bool backwards = false) {
        camera_->transform()->SetPositionAndRotation(position, Engine::Quaternion::Euler(0, backwards ? 180.0f : 0.0f, 0));
    }

    // Arrow and Label dereference the slot, so they may be used only while the marker exists.
    // After a wreck, test the references in UIobjs instead.
    static Engine::Transform& Arrow(const VeltraCarControllerV2& car) { return *car.UIobjs[0]->transform(); }
    static Engine::Transform& Label(const VeltraCarControllerV2& car) { return *car.UIobjs[1]->transform(); }

    Engine::GameObject* arrows_ = nullptr;
    Hud::UIManager* hud_ = nullptr;
    Engine::Camera* camera_ = nullptr;
};

// The label is created with empty text, so the name found here must have been written during the
// match start, along with the font settings given to the car.
TEST_F(CombatLabelsTest, TheMarkersMoveIntoTheHudWithTheDriversName) {
    VeltraCarControllerV2* car = AddMarkedCar({0, 0.3f, 20});
    StartMatch();
    EXPECT_EQ(Arrow(*car).parent(), arrows_->transform());
    EXPECT_EQ(Label(*car).parent(), arrows_->transform());
    const auto* text = car->UIobjs[1]->GetComponent<Engine::Text>();
    EXPECT_EQ(text->text, "BOT");
    EXPECT_EQ(text->fontSize, 23);
    EXPECT_EQ(text->fontStyle, Engine::FontStyle::Bold);
}

TEST_F(CombatLabelsTest, TheCameraPlayersOwnCarKeepsItsMarkers) {
    VeltraCarControllerV2* player = AddMarkedCar({0, 0.3f, 20});
    auto* chase = camera_->gameObject()->AddComponent<Cameras::VeltraCarCamera>();
    // Disabled, the chase camera serves only to tell whose car it follows. That reference is set
    // before StartMatch, because the markers would change parent there.
    chase->SetEnabled(false);
    chase->playerTransform = player->transform();
    StartMatch(player);
    EXPECT_EQ(Arrow(*player).parent(), player->transform());
    // The local position is relative to the car, so the car settling on its wheels does not change
    // it, while a placement on the screen would.
    const Vector3 before = Arrow(*player).localPosition();
    Frames(2);
    EXPECT_EQ(Arrow(*player).localPosition(), before) << "not placed on the HUD";
}

TEST_F(CombatLabelsTest, TheArrowRisesHigherTheNearerTheCarIs) {
    struct Case {
        float distance, lift;
    };
    // The lift shrinks with distance in these cases, from 180 pixels at 15 m to 30 at 130 m, and
    // is still 30 at 200 m. The label's 75 pixels do not vary.
    for (const Case& c : {Case{15, 180}, Case{30, 110}, Case{80, 70}, Case{130, 30}, Case{200, 30}}) {
        SCOPED_TRACE(c.distance);
        // Cars of earlier cases stay in the world, so x grows by 40 for each car in cars_: with
        // two there, the next stands at 80.
        VeltraCarControllerV2* car = AddMarkedCar({cars_.size() * 40.0f, 0.3f, c.distance});
        StartMatch();
        const Vector3 at = car->transform()->position();
        // The camera is set from where the car really is after the match start, so the gap along z
        // is the case's distance and the height is equal.
        LookFrom({at.x, at.y, at.z - c.distance});
        Frames(1);
        // Projected again after the frame, because the car may have moved during it. The half
        // pixel of tolerance covers what is left.
        const Vector3 screen = camera_->WorldToScreenPoint(car->transform()->position());
        EXPECT_NEAR(Arrow(*car).position().x, screen.x, 0.5f);
        EXPECT_NEAR(Arrow(*car).position().y, screen.y + c.lift, 0.5f);
        EXPECT_LT(Engine::Quaternion::Angle(Arrow(*car).rotation(), Engine::Quaternion::identity), 0.5f) << "pointing down at the car";
        EXPECT_NEAR(Label(*car).position().x, screen.x, 0.5f);
        EXPECT_NEAR(Label(*car).position().y, screen.y + 75.0f, 0.5f);
        // Drops this case's car from the targets before the next StartMatch.
        game_->targets.clear();
    }
}

// The car stands 6 m off the camera's axis, so its screen x is not the centre and mirroring makes
// a visible difference.
TEST_F(CombatLabelsTest, BehindTheCameraTheArrowSitsOnTheBottomEdgeAtMirroredXAndTheLabelStays) {
    VeltraCarControllerV2* car = AddMarkedCar({6, 0.3f, 20});
    StartMatch();
    LookFrom({0, car->transform()->position().y, 0});
    Frames(1);
    // Placed while the car was in view; this is the position the label must keep once the camera
    // turns away.
    const Vector3 label = Label(*car).position();

    LookFrom({0, car->transform()->position().y, 0}, true);
    Frames(1);
    const float width = static_cast<float>(Engine::Screen::width());
    const Vector3 screen = camera_->WorldToScreenPoint(car->transform()->position());
    EXPECT_LT(car->cameraRelative.z, 0.0f);
    // The x is mirrored and held 20 pixels inside both edges. On a screen 1920 wide, 1200 becomes
    // 700, while 2000 would give -100 and is held at 20.
    EXPECT_NEAR(Arrow(*car).position().x, std::clamp(width - 20.0f - screen.x, 20.0f, width - 20.0f), 0.5f);
    EXPECT_FLOAT_EQ(Arrow(*car).position().y, 20.0f);
    EXPECT_EQ(Label(*car).position(), label);
}

TEST_F(CombatLabelsTest, TheMarkersTurnFromGreenToRedAsHealthDrops) {
    VeltraCarControllerV2* car = AddMarkedCar({0, 0.3f, 20});
    StartMatch();
    LookFrom({0, car->transform()->position().y, 0});
    // The car is added with 1000 and loses 500, so red and green meet at one half. The alphas drop
    // too, from the 0.6 and 0.5 the next test expects of an undamaged car.
    car->Damage(500);
    Frames(1);
    const Engine::Color arrow = car->UIobjs[0]->GetComponent<Engine::Image>()->color;
    EXPECT_NEAR(arrow.r, 0.5f, 1e-4f);
    EXPECT_NEAR(arrow.g, 0.5f, 1e-4f);
    EXPECT_NEAR(arrow.a, 0.5f, 1e-4f);
    const Engine::Color label = car->UIobjs[1]->GetComponent<Engine::Text>()->color;
    EXPECT_NEAR(label.a, 0.4f, 1e-4f);
}

// The marker is tinted once, then its graphic or whole object is swapped. A graphic remembered
// from the first frame would leave the new one white.
TEST_F(CombatLabelsTest, AMarkerGivenANewGraphicOrANewObjectIsTintedStill) {
    struct Case {
        const char* what;
        size_t slot;
        bool newObject;
        float alpha;
    };
    for (const Case& c : {Case{"arrow, new graphic", 0, false, 0.6f}, Case{"label, new graphic", 1, false, 0.5f},
                          Case{"arrow, new object", 0, true, 0.6f}, Case{"label, new object", 1, true, 0.5f}}) {
        SCOPED_TRACE(c.what);
        VeltraCarControllerV2* car = AddMarkedCar({cars_.size() * 40.0f, 0.3f, 20});
        StartMatch();
        const Vector3 at = car->transform()->position();
        LookFrom({at.x, at.y, at.z - 20.0f});
        Frames(1);  // tinted once with the template's graphics
        Engine::GameObject* marker = car->UIobjs[c.slot].Get();
        if (c.newObject) {
            // An image stands in even for the label, so the tint has to work on any Graphic and
            // not just on Text.
            marker = Engine::DefaultControls::CreateImage(arrows_, "Fresh", Engine::Color::white)->gameObject();
            car->UIobjs[c.slot] = marker;
        } else {
            // Removed at once rather than at the end of the frame, so the lookup below can find
            // only the new graphic.
            Engine::Object::DestroyImmediate(marker->GetComponent<Engine::Graphic>());
            marker->AddComponent<Engine::Image>()->color = Engine::Color::white;
        }
        Frames(1);
        const Engine::Color tint = marker->GetComponent<Engine::Graphic>()->color;
        // The new graphic starts white, with red at 1, so a red of 0 proves it was tinted.
        EXPECT_NEAR(tint.r, 0.0f, 1e-4f);
        EXPECT_NEAR(tint.g, 1.0f, 1e-4f);
        EXPECT_NEAR(tint.a, c.alpha, 1e-4f);
        game_->targets.clear();
    }
}

TEST_F(CombatLabelsTest, TheMarkersStayPutUntilTheMatchRunsAndGoWithTheWreck) {
    VeltraCarControllerV2* car = AddMarkedCar({0, 0.3f, 20});
    StartMatch();
    // With the targets inactive, a frame must leave the arrow alone even though the camera now has
    // the car in view.
    game_->IsTargetsActivated(false);
    LookFrom({0, car->transform()->position().y, 0});
    const Vector3 before = Arrow(*car).position();
    Frames(1);
    EXPECT_EQ(Arrow(*car).position(), before);

    game_->IsTargetsActivated(true);
    // Far more than the car's 1000, so this single hit wrecks it.
    car->Damage(5000);
    Frames(1);
    EXPECT_FALSE(car->UIobjs[0]);
    EXPECT_FALSE(car->UIobjs[1]);
    EXPECT_FALSE(car->isArrows);
    EXPECT_FALSE(car->isNames);
    // An empty parent shows the marker objects themselves are gone, not just the car's references
    // to them.
    EXPECT_EQ(arrows_->transform()->childCount(), 0);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
