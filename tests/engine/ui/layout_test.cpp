// Rect layout on a scaled canvas: anchors, pivot, offsets and size against hand-computed
// rectangles, for the 1920×1080 reference on landscape and portrait screens.
#include <algorithm>
#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/Image.h"

namespace Engine::Testing {
namespace {

// Builds rect transforms on a canvas, runs frames and compares where they land with rectangles
// worked out by hand. The parameterised test crosses a table of screens with a table of rects:
// expectations are in layout units and are multiplied by the screen's scale to give pixels.
// Positions are read in two ways, from screenBounds(), which the layout pass fills in, and from
// GetWorldCorners(), so the two must agree. The later tests edit a rect or its transform between
// frames and check what the next layout pass picks up, and what it leaves alone.
struct ScreenCase {
    Vector2 screen;
    float match;
    float scale;          // expected screen pixels per layout unit
    Vector2 canvasUnits;  // expected canvas size in layout units
};

// log2 blend of the width ratio and the height ratio, worked out by hand.
const ScreenCase kScreens[] = {
    {{1280, 720}, 0.0f, 2.0f / 3.0f, {1920, 1080}},
    {{1280, 720}, 1.0f, 2.0f / 3.0f, {1920, 1080}},
    {{720, 1280}, 0.0f, 0.375f, {1920, 3413.333f}},
    {{720, 1280}, 0.5f, 2.0f / 3.0f, {1080, 1920}},  // sqrt(0.375 × 1.185)
    {{720, 1280}, 1.0f, 1280.0f / 1080.0f, {607.5f, 1080}},
};

// The inputs are fixed, but the expected rectangle is a function because anchors follow the
// canvas, whose size in units changes with the screen: 1920×1080 on the landscape one, 1080×1920
// on the portrait one at match 0.5.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The expected rectangle in layout units from the canvas's lower left, for a canvas of size c.
    std::function<Rect(Vector2 c)> expected;
};

// The size is the anchors' span plus sizeDelta, and the pivot is the point of the rect that
// anchoredPosition places. For the top strip the span is (c.x, 0), so it is c.x wide and 90 high;
// its pivot is on its top edge, 10 below the canvas's top, which puts the bottom at c.y - 100. For
// the off-centre pivot the left edge is c.x / 2 + 40 - 0.25 × 100.
const RectCase kRects[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     [](Vector2 c) { return Rect(c.x / 2 - 100, c.y / 2 - 50, 200, 100); }},
    {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, [](Vector2) { return Rect(10, 20, 100, 50); }},
    {"upper right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {300, 80},
     [](Vector2 c) { return Rect(c.x - 305, c.y - 85, 300, 80); }},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
     [](Vector2 c) { return Rect(10, 20, c.x - 20, c.y - 40); }},
    {"bottom bar, width driven", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {960, 12}, [](Vector2) { return Rect(0, 0, 960, 12); }},
    {"top strip stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 90},
     [](Vector2 c) { return Rect(0, c.y - 100, c.x, 90); }},
    {"pivot off-centre moves the rect, not the anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {40, 0}, {100, 100},
     [](Vector2 c) { return Rect(c.x / 2 + 40 - 25, c.y / 2 - 75, 100, 100); }},
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The parameter is already set when gtest constructs the fixture, so the screen has its size
    // before the test body makes a canvas.
    LayoutTest() : UiTest(GetParam().screen) {}
};

void ExpectRectNear(const Rect& actual, const Rect& expected, const char* what) {
    // Leaves room for the rounding in the tables, such as 3413.333 for 1280 / 0.375.
    constexpr float kTolerance = 0.05f;  // pixels
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

// Axis-aligned, so turned rectangles compare with screenBounds() too.
Rect Bounds(const std::array<Vector3, 4>& corners) {
    // Starts from a real corner, not from zero, which would stretch the bounds of a rectangle away
    // from the origin down to it.
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

TEST_P(LayoutTest, RectanglesFollowAnchorsPivotAndScale) {
    const ScreenCase& screen = GetParam();
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = screen.match;
    // Filled in the order of kRects, so that index i below means the same case in both.
    std::vector<RectTransform*> rects;
    for (const RectCase& c : kRects) {
        RectTransform* rt = DefaultControls::CreateObject(canvas, c.name)->GetComponent<RectTransform>();
        rt->anchorMin = c.anchorMin, rt->anchorMax = c.anchorMax, rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition, rt->sizeDelta = c.sizeDelta;
        rects.push_back(rt);
    }
    Frames();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), screen.scale, 1e-4f);
    for (size_t i = 0; i < rects.size(); ++i) {
        // On 1280×720 the centred case is (860, 490, 200, 100) in units, and times 2/3 about
        // (573.3, 326.7, 133.3, 66.7) in pixels.
        const Rect units = kRects[i].expected(screen.canvasUnits);
        const Rect pixels(units.position() * screen.scale, units.size() * screen.scale);
        ExpectRectNear(rects[i]->screenBounds(), pixels, kRects[i].name);                // the layout pass
        ExpectRectNear(Bounds(rects[i]->GetWorldCorners()), pixels, kRects[i].name);    // asked directly
        // rect() stays in layout units, so it is compared without the scale.
        EXPECT_NEAR(rects[i]->rect().width, units.width, 0.01f) << kRects[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceOn, LayoutTest, ::testing::ValuesIn(kScreens), [](const auto& info) {
    const ScreenCase& s = info.param;
    // Gtest wants unique names of letters, digits and underscores: match 0.5 is written as 5,
    // giving 720x1280_match5.
    return std::to_string(static_cast<int>(s.screen.x)) + "x" + std::to_string(static_cast<int>(s.screen.y)) + "_match" +
           std::to_string(static_cast<int>(s.match * 10));
});

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchorsKeepTheOtherEdge) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = DefaultControls::CreateObject(canvas, "r")->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0}, rt->anchorMax = {1, 0}, rt->pivot = {0, 0};
    // Offsets are measured from the anchors, here the two ends of the canvas's bottom edge. The
    // left edge lies 30 inside and the right edge 50 inside, which leaves 1840 of 1920; the height
    // is 70 - 10. No frame runs in this test, so rect() has to answer from the current values.
    rt->SetOffsetMin({30, 10});
    rt->SetOffsetMax({-50, 70});
    EXPECT_EQ(rt->rect().size(), Vector2(1920 - 80, 60));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_EQ(rt->rect().size(), Vector2(500, 60));
    EXPECT_EQ(rt->offsetMin(), Vector2(30, 10));  // pivot at the left: the left edge stays
}

TEST_F(RectTransformTest, NestedRectsScaleAndRotationAreHonoured) {
    GameObject* canvas = MakeCanvas();
    Image* panel = DefaultControls::CreatePanel(canvas, "panel");
    // Equal margins keep the panel's centre on the screen's, (640, 360), and the box inside is
    // centred there too.
    panel->rectTransform()->SetOffsetMin({100, 100});
    panel->rectTransform()->SetOffsetMax({-100, -100});
    Image* box = DefaultControls::CreateImage(panel->gameObject(), "box", Color::white, {100, 50});
    box->transform()->SetLocalScale({2, 2, 1});
    box->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Frames();
    // Centred on the screen; 200×100 after scaling, then turned a quarter: 100 wide, 200 high (× 2/3 pixels).
    ExpectRectNear(box->rectTransform()->screenBounds(), Rect(640 - 100.0f / 3, 360 - 200.0f / 3, 200.0f / 3, 400.0f / 3),
                   "scaled and rotated");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = DefaultControls::CreateObject(canvas, "r")->GetComponent<RectTransform>();
    Frames();
    // Written to the transform behind the rect's back: the next layout has to take the shift over
    // into anchoredPosition instead of putting the old position back.
    rt->transform()->SetLocalPosition(rt->transform()->localPosition() + Vector3(30, -20, 0));
    Frames();
    EXPECT_EQ(rt->anchoredPosition, Vector2(30, -20));
    rt->anchoredPosition = {5, 5};  // and the other way round
    Frames();
    EXPECT_EQ(rt->transform()->localPosition().xy(), Vector2(5, 5));
}

TEST_F(RectTransformTest, ChildrenFollowChangesToTheirParentsTransform) {
    struct Case {
        const char* name;
        std::function<void(Transform&)> change;
        bool childInactiveMeanwhile;
    };
    const Case cases[] = {
        {"scaled", [](Transform& t) { t.SetLocalScale({2, 2, 1}); }, false},
        {"turned", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, false},
        {"moved", [](Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3(40, -30, 0)); }, false},
        {"scaled while the child was inactive", [](Transform& t) { t.SetLocalScale({0.5f, 3, 1}); }, true},
    };
    for (const Case& c : cases) {
        GameObject* canvas = MakeCanvas();
        RectTransform* parent = DefaultControls::CreateObject(canvas, "parent")->GetComponent<RectTransform>();
        RectTransform* child = DefaultControls::CreateObject(parent->gameObject(), "child")->GetComponent<RectTransform>();
        child->anchoredPosition = {30, 10};
        child->sizeDelta = {40, 20};
        // Laid out once before the change, so there is an earlier result that a missed update
        // would leave in place.
        Frames();
        // An inactive child sits out the frame in which its parent changes, and has to catch up
        // after it is switched on again. In the other cases the child stays active throughout.
        child->gameObject()->SetActive(!c.childInactiveMeanwhile);
        c.change(*parent->transform());
        Frames();
        child->gameObject()->SetActive(true);
        Frames();
        // The child's own values never changed: only its parent's tells the layout to redo it.
        ExpectRectNear(child->screenBounds(), Bounds(child->GetWorldCorners()), c.name);
        // Keeps this case's canvas out of the frames of the next one.
        canvas->SetActive(false);
    }
}

TEST_F(RectTransformTest, LayoutRecomputesOnlyTheChangedSubtree) {
    GameObject* canvas = MakeCanvas();
    RectTransform* a = DefaultControls::CreateObject(canvas, "a")->GetComponent<RectTransform>();
    RectTransform* aChild = DefaultControls::CreateObject(a->gameObject(), "a child")->GetComponent<RectTransform>();
    // Ties the child's size to its parent's, so resizing a must reach it although its own values
    // stay the same.
    aChild->Stretch();
    RectTransform* b = DefaultControls::CreateObject(canvas, "b")->GetComponent<RectTransform>();
    Frames();
    // The transform's version shows whether layout wrote to it. It is read after the first frame,
    // since that one has to place everything.
    const uint64_t aChildBefore = aChild->transform()->version(), bBefore = b->transform()->version();
    Frames(3);
    EXPECT_EQ(aChild->transform()->version(), aChildBefore) << "nothing changed, nothing was rewritten";
    a->sizeDelta = {300, 300};
    a->anchoredPosition = {50, 0};
    Frames();
    EXPECT_NE(aChild->transform()->version(), aChildBefore);
    // b is a sibling of a, outside the changed subtree, so its transform must not be written.
    EXPECT_EQ(b->transform()->version(), bBefore);
    EXPECT_EQ(aChild->laidOutRect().size(), Vector2(300, 300));
}

}  // namespace
}  // namespace Engine::Testing
