// The immediate GUI pass on a touchscreen and under GUI::matrix: a finger works its buttons when
// the mouse does not, and a texture drawn in a turned matrix lands turned.
#include <algorithm>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Gui.h"

namespace Engine::Testing {
namespace {

// Each test puts a component with an OnGUI() in the scene, runs frames through the fixture and
// looks at what the passes left behind: a click count in one, the vertices of the immediate draw
// list in the other. The input test replaces the fixture's input source with a script of pointers,
// one entry per poll. GUI points count y downwards from the top left, while pointers and vertices
// count it upwards from the bottom left of a 720 high screen, so both tests convert between the
// two.
class GuiTouchTest : public UiTest {};

class TapCounter : public Component {
public:
    int clicks = 0;
    void OnGUI() override { clicks += GUI::Button({100, 100, 200, 50}, "Steering wheel") ? 1 : 0; }
};

TEST_F(GuiTouchTest, AFingerWorksTheButtonsWhenTheMouseDoesNot) {
    struct Pointer {
        int id;
        Vector2 guiPoint;
        bool pressed;
    };
    using Frame = std::vector<Pointer>;
    const Vector2 on{150, 120}, off{10, 10};
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        int clicks;
    };
    // A click needs the press and the release on the button, so sliding off to (10, 10) before
    // letting go gives none. In the last case finger 3 goes down first, off the button, and finger
    // 4 on the button must not click while 3 is the one followed.
    const Case cases[] = {
        {"a tap", {{{0, on, true}}, {{0, on, false}}, {}}, 1},
        {"a tap while the mouse rests elsewhere",
         {{{kMousePointerId, off, false}, {0, on, true}},
          {{kMousePointerId, off, false}, {0, on, false}},
          {{kMousePointerId, off, false}}},
         1},
        {"a finger that slides off", {{{0, on, true}}, {{0, off, true}}, {{0, off, false}}, {}}, 0},
        {"the first finger counts", {{{3, off, true}, {4, on, true}}, {{3, off, false}, {4, on, false}}, {}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts polls of the source, not time. Once the script is used up the source adds no
        // pointers at all, as on a touchscreen nobody touches.
        size_t frame = 0;
        ui_.SetInputSource([&](UiInputFrame& f) {
            // The flip takes the GUI point (150, 120) to screen (150, 600), inside the button's
            // screen span of y 570 to 620.
            if (frame < c.frames.size())
                for (const Pointer& p : c.frames[frame]) f.pointers.push_back({p.id, {p.guiPoint.x, 720 - p.guiPoint.y}, p.pressed});
            ++frame;
        });
        auto* host = GameObject::Create("debug")->AddComponent<TapCounter>();
        Frames(static_cast<int>(c.frames.size()) + 1);
        EXPECT_EQ(host->clicks, c.clicks);
        // Gone at once, so this button is not still there to take the next case's tap at the same
        // place.
        Object::DestroyImmediate(host->gameObject());
    }
}

class TurnedPicture : public Component {
public:
    std::shared_ptr<Texture2D> picture = std::make_shared<Texture2D>(4, 4, "wheel");
    void OnGUI() override {
        EXPECT_EQ(GUI::matrix, Matrix4x4{}) << "every pass starts unturned";
        GUIUtility::RotateAroundPivot(90.0f, {200, 150});
        GUI::DrawTexture({100, 100, 200, 100}, picture);
    }
};

TEST_F(GuiTouchTest, ATextureDrawnInATurnedMatrixIsTurnedClockwiseAboutThePivot) {
    auto* host = GameObject::Create("wheel")->AddComponent<TurnedPicture>();
    // Two frames, so that the matrix check in OnGUI() also runs in a pass that follows a turned
    // one.
    Frames(2);
    const UiDrawList& list = ui_.immediateDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, host->picture);
    // GUI rectangle x 100…300, y 100…200 turned a quarter clockwise about (200, 150): x 150…250,
    // y 50…250; on the screen (origin bottom left, 720 high) y 470…670.
    Vector2 lo = Vector2::positiveInfinity, hi = Vector2::negativeInfinity;
    // Starting from the infinities lets the first vertex set both corners, whatever its position.
    for (const UiVertex& v : list.vertices()) lo = Vector2::Min(lo, v.position), hi = Vector2::Max(hi, v.position);
    EXPECT_NEAR(lo.x, 150, 1e-3f);
    EXPECT_NEAR(hi.x, 250, 1e-3f);
    EXPECT_NEAR(lo.y, 470, 1e-3f);
    EXPECT_NEAR(hi.y, 670, 1e-3f);
    // Clockwise: the picture's top left corner (uv 0, 1) ends at the top right.
    const auto topLeft = std::find_if(list.vertices().begin(), list.vertices().end(),
                                      [](const UiVertex& v) { return v.uv == Vector2(0, 1); });
    ASSERT_NE(topLeft, list.vertices().end());
    EXPECT_NEAR(topLeft->position.x, 250, 1e-3f);
    EXPECT_NEAR(topLeft->position.y, 670, 1e-3f);
}

}  // namespace
}  // namespace Engine::Testing
