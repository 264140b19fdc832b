// The radar with hand-placed cars: range and rim arrows, heading-up turn, colours, wrecks, and
// cars that leave the match in every way a match removes them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "tests/game/radar/RadarFixture.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Radar {
namespace {

using Engine::Color;
// The radar shows or hides an arrow by moving it between these two layers, so the tests read an
// arrow's visibility from its layer and not from an active flag.
constexpr int kRadarLayer = Engine::Layers::Radar;
constexpr int kHidden = Engine::Layers::Invisible;
using Engine::Vector3;

// The limit of 1e-3 applies to the distance between the two points, not to each axis. Headings go
// through the same check as unit vectors, usually the arrow's up axis against the car's forward.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_LT(Vector3::Distance(a, b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                              << ", " << b.y << ", " << b.z << ")";
}

// Each test gets a new stage with its own radar. The tests place cars through the stage, step with
// Frames, then read the radar's lists and arrows directly.
class RadarTest : public Quarlow::Testing::ServicesTest {
protected:
    // The stage sits in an optional so that it is built in the constructor body, after the baked
    // resources are selected. A plain member would be built before that call.
    RadarTest() {
        Testing::UseBakedResources();
        stage_.emplace();
        r = stage_->radar();
    }
    // This body runs before stage_ is destroyed, so the resource root is cleared while the stage
    // still exists.
    ~RadarTest() override { Engine::Resources::SetRoot({}); }
    // A fatal failure in SetUp skips the test body, so the tests can use r without checking it.
    // The check is here because ASSERT macros cannot be used in a constructor.
    void SetUp() override { ASSERT_TRUE(r) << "the game scene has a Radar object with the radar"; }

    std::optional<Testing::RadarStage> stage_;
    // Borrowed from stage_ and valid only as long as the stage is.
    radar* r = nullptr;
};

TEST_F(RadarTest, SceneSetsUpAHeadingUpViewOfTheRadarLayerOnly) {
    ASSERT_TRUE(r->arrowTemplate) << "the arrow template resolves from the built-in resources";
    ASSERT_TRUE(r->radarCam && r->radarBG && r->helpTransform);
    auto* camera = r->radarCam->GetComponent<Engine::Camera>();
    ASSERT_TRUE(camera);
    // Going through each layer catches a camera that sees too much as well as one that misses the
    // radar layer.
    for (int layer = 0; layer < Engine::Layers::Count; ++layer) EXPECT_EQ(camera->SeesLayer(layer), layer == kRadarLayer) << layer;
    EXPECT_TRUE(r->radarCam->transform()->IsChildOf(r->transform())) << "the camera turns with the radar";
    EXPECT_EQ(r->radarManager.Get(), r->gameObject());
    EXPECT_FLOAT_EQ(r->destructedArrow.a, r->ArrowsTransparency);
    EXPECT_EQ(r->radarBG->layer(), kRadarLayer);

    // The mask starts with all bits set, so a scene without a Camera component or without a
    // cullingMask fails the two checks below instead of passing them by default.
    int mainMask = ~0;
    for (const auto& component : Testing::GameSceneJson("Main Camera").value("components", nlohmann::json::array()))
        if (component.value("type", "") == "Camera") mainMask = component["fields"].value("cullingMask", ~0);
    EXPECT_EQ(mainMask & (1 << kRadarLayer), 0) << "the main view never draws radar arrows";
    EXPECT_EQ(mainMask & (1 << kHidden), 0) << "nor the arrows the radar hides";
}

// Each car owns two arrows, one on the car and one on the rim, and exactly one of them is on the
// radar layer. The limit is inclusive: a car at exactly radarDistance still counts as within
// range.
TEST_F(RadarTest, CarsWithinRadarDistanceShowTheirArrowAndTheRestTheirRimArrow) {
    const float reach = r->radarDistance;
    const Vector3 centreAt{10, 0.5f, -5};
    struct Case {
        Vector3 offset;
        bool onRim;
    };
    const Case cases[] = {
        {{0, 0, reach - 1}, false},
        {{reach, 0, 0}, false},  // exactly radarDistance away
        {{0, 0, -(reach + 0.01f)}, true},
        {{-3 * reach, 0, 0}, true},
        {{0, 0, 0}, false},
    };
    std::vector<Engine::Transform*> cars;
    // The headings are 0, 40, 80, 120 and 160 degrees, so an arrow that took another car's heading
    // would be noticed.
    for (size_t i = 0; i < std::size(cases); ++i)
        cars.push_back(stage_->Enemy(static_cast<int>(i), centreAt + cases[i].offset, 40.0f * i));
    // The centre car is turned by 30 degrees, yet the positions expected below are plain world
    // offsets: turning the radar must not move the arrows off their cars.
    stage_->Centre(centreAt, 30);
    Frames(1);
    // Entries follow the order of registration, which lets index i stand for case i in target and
    // borders.
    ASSERT_EQ(r->target.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Engine::GameObject& mark = *r->target[i];
        const Engine::GameObject& rim = *r->borders[i];
        EXPECT_EQ(mark.layer(), cases[i].onRim ? kHidden : kRadarLayer);
        EXPECT_EQ(rim.layer(), cases[i].onRim ? kRadarLayer : kHidden);
        // Checked for the hidden arrows too: the arrow on the car keeps following it while the rim
        // arrow is the one shown.
        ExpectNear(mark.transform()->position(), cars[i]->position(), "radar arrow on its car");
        ExpectNear(mark.transform()->rotation() * Vector3::up, cars[i]->forward(), "arrow points the car's way");
        ExpectNear(rim.transform()->rotation() * Vector3::up, cars[i]->forward(), "rim arrow points the car's way");
        if (cases[i].onRim)
            ExpectNear(rim.transform()->position(), centreAt + cases[i].offset.normalized() * reach, "rim arrow on the rim");
    }
}

TEST_F(RadarTest, RadarTurnsWithTheCentreCarAndArrowsStayOnTheirCarsWhenItMoves) {
    Engine::Transform* bot = stage_->Enemy(0, {20, 0.5f, 20}, 75);
    Engine::Transform* centre = stage_->Centre({0, 0.5f, 0}, 0);
    // This frame settles the radar on the first pose, so the next one has to follow a real change
    // of place, height and heading.
    Frames(1);
    // The centre car drives and turns between frames; the bot stands.
    centre->SetPositionAndRotation({4, 0.7f, 3}, Engine::Quaternion::Euler(0, 50, 0));
    Frames(1);
    ExpectNear(r->transform()->position(), centre->position(), "radar on the centre car");
    EXPECT_NEAR(r->transform()->eulerAngles().y, 50.0f, 1e-3f);
    // Only the yaw is taken over; the radar's up axis stays the world's.
    ExpectNear(r->transform()->rotation() * Vector3::up, Vector3::up, "radar stays level");
    // The radar has moved and turned since the last frame while the bot stood still, so its arrow
    // must still be at the bot's own place.
    ExpectNear(r->target[0]->transform()->position(), bot->position(), "bot's arrow");
    ExpectNear(r->MainArrow->transform()->position(), centre->position(), "main arrow");
    ExpectNear(r->MainArrow->transform()->rotation() * Vector3::up, centre->forward(), "main arrow heading");
    EXPECT_EQ(r->MainArrow->layer(), kRadarLayer);
    EXPECT_EQ(r->MainArrow->name(), "MainArrow");
}

TEST_F(RadarTest, ViewIsASquareOfRadarScaleScreenHeightsKeptOnScreen) {
    auto* camera = r->radarCam->GetComponent<Engine::Camera>();
    // The view rect is in fractions of the screen, so the width is scaled by height over width to
    // give a square in pixels. With radarScale 0.25 on a 1600 by 900 screen the width is 0.140625,
    // and both sides are 225 pixels.
    const float width = r->radarScale * Engine::Screen::height() / static_cast<float>(Engine::Screen::width());
    // So close to the right edge that the view would run off the screen, which forces the limit
    // checked after the second frame.
    r->posX = 0.97f;
    r->posY = 0.2f;
    // The radar needs both an enemy and a centre car before it updates its view.
    stage_->Enemy(0, {5, 0, 5});
    stage_->Centre({0, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(camera->rect.x, 0.97f);
    EXPECT_FLOAT_EQ(camera->rect.width, width);
    EXPECT_FLOAT_EQ(camera->rect.height, r->radarScale);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->rect.x, 1.0f - width) << "limited from the next frame on";
    EXPECT_FLOAT_EQ(camera->rect.y, 0.2f);
}

TEST_F(RadarTest, ColourTableIsIndexedByRegistrySeatModuloItsLength) {
    const std::vector<Color> table = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    // The table has to be in place before the cars are added, because an arrow gets its colour on
    // registration. No frame is run in this test.
    r->enemyArrowColors = table;
    r->isRandomColors = false;
    for (int seat = 0; seat < 5; ++seat) stage_->Enemy(seat, {0, 0, 10.0f * seat});
    // With four colours, seat 4 wraps round: 4 % 4 is 0, so it shares the first colour with seat
    // 0.
    const int expected[] = {0, 1, 2, 3, 0};
    for (int seat = 0; seat < 5; ++seat) {
        SCOPED_TRACE(seat);
        const Color want = table[static_cast<size_t>(expected[seat])].WithAlpha(r->ArrowsTransparency);
        EXPECT_EQ(Testing::RadarStage::ColorOf(r->target[static_cast<size_t>(seat)]), want);
        EXPECT_EQ(Testing::RadarStage::ColorOf(r->borders[static_cast<size_t>(seat)]), want);
    }
    // Registration writes the alpha back into the radar's own table, so this entry no longer has
    // the alpha of 1 it was given.
    EXPECT_FLOAT_EQ(r->enemyArrowColors[0].a, r->ArrowsTransparency) << "the table entry takes the alpha";
}

TEST_F(RadarTest, UnregisteredCarsAndAnEmptyTableStillGetAColour) {
    r->enemyArrowColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // An index of -2 wraps upwards in a table of three: -2 + 3 = 1, the green entry expected
    // below. A bare % in C++ would give -2, and dropping the sign would give 2, the blue one.
    r->CreateTarget(InfoPlayer{}, Testing::RadarStage::Car({0, 0, 5}), false);  // listID -2
    // Emptied after the first car is registered, so the first arrow also shows that a colour once
    // given stays, while the second falls back to white.
    r->enemyArrowColors.clear();
    r->CreateTarget(InfoPlayer{}, Testing::RadarStage::Car({0, 0, 6}), false);
    EXPECT_EQ(Testing::RadarStage::ColorOf(r->target[0]), Color(0, 1, 0, r->ArrowsTransparency));
    EXPECT_EQ(Testing::RadarStage::ColorOf(r->target[1]), Color::white.WithAlpha(r->ArrowsTransparency));
}

TEST_F(RadarTest, RandomColoursComeFromTheFirstFiveMixes) {
    r->isRandomColors = true;
    // Enough draws to make a wrong mix show up: if six mixes were equally likely, 60 cars would
    // all miss the sixth about once in 56,000 runs.
    constexpr int kCars = 60;
    for (int seat = 0; seat < kCars; ++seat) stage_->Enemy(seat, {0, 0, 1.0f * seat});
    for (int i = 0; i < kCars; ++i) {
        const Color c = Testing::RadarStage::ColorOf(r->target[static_cast<size_t>(i)]);
        EXPECT_FLOAT_EQ(c.a, r->ArrowsTransparency);
        EXPECT_EQ(c, Testing::RadarStage::ColorOf(r->borders[static_cast<size_t>(i)]));
        // Each mix fixes two channels and leaves the third free, except that the fourth also needs
        // green of at least 128/255.
        const bool mix = (c.r == 1 && c.g == 0) || (c.r == 1 && c.b == 0) || (c.r == 0 && c.g == 1) ||
                         (c.r == 0 && c.b == 1 && c.g >= 128 / 255.0f) || (c.g == 1 && c.b == 0);
        EXPECT_TRUE(mix) << c.r << " " << c.g << " " << c.b;
        EXPECT_FALSE(c.r > 0 && c.g == 0 && c.b == 1) << "the sixth mix is never picked";
    }
}

TEST_F(RadarTest, WreckedCarsTurnGreyAndTheCentreArrowNever) {
    Engine::Transform* wreck = stage_->Enemy(0, {0, 0, 20});
    stage_->Enemy(1, {0, 0, 200});
    Engine::Transform* centre = stage_->Centre({0, 0, 0});
    // The colours are noted before anything is wrecked, to compare with after the frames have run.
    const Color mainColor = Testing::RadarStage::ColorOf(r->MainArrow);
    const Color liveColor = Testing::RadarStage::ColorOf(r->target[1]);
    r->DestractedTarget(wreck);
    // The same call as for the wreck, made on the centre car: it must leave the main arrow's
    // colour alone.
    r->DestractedTarget(centre);
    wreck->SetPosition({0, 0, 300});  // pushed out of range
    Frames(2);
    const Color grey = r->destructedArrow;
    EXPECT_FLOAT_EQ(grey.a, r->ArrowsTransparency);
    // Both of the wreck's arrows change colour, though only one is visible, so it stays grey
    // whichever side of the limit it is on.
    EXPECT_EQ(Testing::RadarStage::ColorOf(r->target[0]), grey);
    EXPECT_EQ(Testing::RadarStage::ColorOf(r->borders[0]), grey);
    EXPECT_EQ(r->borders[0]->layer(), kRadarLayer) << "the wreck's grey rim arrow shows";
    EXPECT_EQ(Testing::RadarStage::ColorOf(r->target[1]), liveColor);
    EXPECT_EQ(Testing::RadarStage::ColorOf(r->MainArrow), mainColor);
    EXPECT_EQ(mainColor, r->mainArrowColor.WithAlpha(r->ArrowsTransparency));
}

// The update needs at least one enemy and a centre car. Each half of the test leaves one of them
// out and checks that the radar has not moved from the origin.
TEST_F(RadarTest, WithoutEnemiesOrCentreCarTheRadarStandsStill) {
    auto* camera = r->radarCam->GetComponent<Engine::Camera>();
    const Engine::Rect before = camera->rect;
    // An update would copy this value to the view rect or limit it; neither may happen while there
    // are no enemies.
    r->posX = 0.99f;
    Engine::Transform* centre = stage_->Centre({30, 0, 30}, 90);
    Frames(2);
    EXPECT_EQ(r->transform()->position(), Vector3::zero);
    EXPECT_FLOAT_EQ(r->posX, 0.99f);
    EXPECT_FLOAT_EQ(camera->rect.x, before.x);
    // Enemies but no centre car.
    r->DestroyTarget(centre);
    stage_->Enemy(0, {5, 0, 5});
    Frames(2);
    EXPECT_EQ(r->transform()->position(), Vector3::zero);
    EXPECT_FALSE(r->MainArrow);
}

// How a registered car can leave: each must leave the lists parallel and never crash.
enum class Leaving { Unregistered, DestroyedUnannounced, DestroyedMidFrame, ArrowsDestroyed, Respawned };

// Runs one scenario for each way of leaving, on the same stage set-up as the plain radar tests.
class RadarCarLeavesTest : public RadarTest, public ::testing::WithParamInterface<Leaving> {};

// The leaving car is registered first, so removing it shifts the other from index 0's neighbour to
// index 0. A list that was not shortened with the others would then pair the staying car with the
// wrong arrows.
TEST_P(RadarCarLeavesTest, EntriesStayParallelAndOthersKeepTheirArrows) {
    Engine::Transform* leaving = stage_->Enemy(0, {0, 0, 10});
    Engine::Transform* staying = stage_->Enemy(1, {0, 0, 100});
    stage_->Centre({0, 0, 0});
    Frames(1);
    // These references read as false once their objects are destroyed, which is how the test later
    // sees that the arrows are gone.
    Engine::Ref<Engine::GameObject> oldMark = r->target[0], oldRim = r->borders[0];
    size_t expected = 1;
    switch (GetParam()) {
        case Leaving::Unregistered: r->DestroyTarget(leaving); break;
        case Leaving::DestroyedUnannounced: Engine::Object::Destroy(leaving->gameObject()); break;
        case Leaving::DestroyedMidFrame:
            Engine::Object::Destroy(leaving->gameObject());
            r->Update();  // the same frame: the car is still there until the frame ends
            break;
        // The test destroys only the arrows here. The car is still registered, so both entries are
        // expected to remain.
        case Leaving::ArrowsDestroyed:
            Engine::Object::Destroy(oldMark.Get());
            Engine::Object::Destroy(oldRim.Get());
            expected = 2;
            break;
        // The same record comes back with a new car. Its entry is added at the end, so the staying
        // car is at index 0 here too.
        case Leaving::Respawned: {
            const InfoPlayer record = stage_->Seat(0);
            r->DestroyTarget(leaving);
            r->CreateTarget(record, Testing::RadarStage::Car({0, 0, 12}), false);
            expected = 2;
            break;
        }
    }
    // Destroyed objects go at the end of a frame, so a second frame is needed for the radar to
    // update with them gone.
    Frames(2);
    ASSERT_EQ(r->transformEnemies.size(), expected);
    EXPECT_EQ(r->target.size(), expected);
    EXPECT_EQ(r->borders.size(), expected);
    if (GetParam() != Leaving::ArrowsDestroyed) {
        EXPECT_FALSE(oldMark) << "the leaving car's arrows go";
        EXPECT_FALSE(oldRim);
    }
    // With only its arrows gone the car itself stays registered, ahead of the other.
    const size_t kept = GetParam() == Leaving::ArrowsDestroyed ? 1 : 0;
    EXPECT_EQ(r->transformEnemies[kept].Get(), staying);
    ASSERT_TRUE(r->target[kept] && r->borders[kept]);
    EXPECT_EQ(r->borders[kept]->layer(), kRadarLayer);
}

std::string LeavingName(const ::testing::TestParamInfo<Leaving>& info) {
    // Indexed by the enum's value, so the names must keep the order of Leaving. A new way needs a
    // name here and an entry in the Values list below.
    static const char* const names[] = {"Unregistered", "DestroyedUnannounced", "DestroyedMidFrame", "ArrowsDestroyed",
                                        "Respawned"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, RadarCarLeavesTest,
                         ::testing::Values(Leaving::Unregistered, Leaving::DestroyedUnannounced, Leaving::DestroyedMidFrame,
                                           Leaving::ArrowsDestroyed, Leaving::Respawned),
                         LeavingName);

TEST_F(RadarTest, ASecondCentreCarReplacesTheCentreArrow) {
    stage_->Enemy(0, {0, 0, 10});
    stage_->Centre({0, 0, 0});
    Engine::Ref<Engine::GameObject> first = r->MainArrow;
    Engine::Transform* second = stage_->Centre({20, 0, 0});
    // The replaced arrow disappears only when the frame ends, so the reference to it is checked
    // after a frame.
    Frames(1);
    EXPECT_FALSE(first) << "no stray centre arrow";
    ASSERT_TRUE(r->MainArrow);
    ExpectNear(r->MainArrow->transform()->position(), second->position(), "main arrow on the new centre car");
}

TEST_F(RadarTest, UnregisteringTheCentreCarClearsItAndItsArrow) {
    stage_->Enemy(0, {0, 0, 10});
    Engine::Transform* centre = stage_->Centre({0, 0, 0});
    Engine::Ref<Engine::GameObject> main = r->MainArrow;
    // The call used for enemies also takes the centre car: it clears transformPlayer and the main
    // arrow and leaves the enemy list as it was.
    r->DestroyTarget(centre);
    Frames(1);
    EXPECT_FALSE(r->transformPlayer);
    EXPECT_FALSE(main);
    EXPECT_EQ(r->transformEnemies.size(), 1u);
    // Another car at the centre, as the chase camera does after the player's car is out.
    Engine::Transform* followed = Testing::RadarStage::Car({40, 0, 0});
    // Following needs only a transform, with no player record. As one enemy is still registered,
    // the radar updates again on the next frame.
    r->FollowTarget(followed);
    Frames(1);
    ExpectNear(r->transform()->position(), followed->position(), "radar on the followed car");
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Radar
