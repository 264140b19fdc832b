// The UI drawn by OpenGL over a 3D frame on SDL's offscreen driver: a panel with every widget
// kind, Latin and Cyrillic text, and an immediate-mode label. The frame is kept as
// artefacts/ui/widgets_<api>.png in the build folder. Skips where no GL context can be made.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "WidgetShowcase.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiInput.h"

namespace Engine::Testing {
namespace {

using DefaultControls::palette;

class FpsOverlay : public Component {
public:
    void OnGUI() override {
        GUI::Box({8, 8, 230, 34});
        GUI::Label({16, 14, 220, 30}, "GUI: 60 fps · кадр");
    }
};

class UiRenderTest : public UiTest, public ::testing::WithParamInterface<GraphicsApi> {
protected:
    bool StartGl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderOptions options;
        options.api = GetParam();
        options.width = 1280, options.height = 720, options.vsync = false;
        try {
            render_ = RenderSystem::Install(runtime_, options);
        } catch (const std::exception& e) {
            skip_ = std::string("no GL context: ") + e.what();
            return false;
        }
        UiScreen::SetSize(std::nullopt);  // the renderer's surface
        return true;
    }
    void TearDown() override { render_.reset(); }

    Texture2D Capture(const std::string& name) {
        Frames(3);
        const auto path = std::filesystem::path(IRONHOWL_UI_ARTEFACTS) / (name + ".png");
        EXPECT_TRUE(render_->CaptureScreenshot(path)) << path;
        std::ifstream file(path, std::ios::binary);
        Texture2D image(1, 1);
        EXPECT_TRUE(image.LoadImage(std::vector<uint8_t>{std::istreambuf_iterator<char>(file), {}}));
        return image;
    }

    std::unique_ptr<RenderSystem> render_;
    std::string skip_;
};

bool Near(const Color& a, const Color& b, float tolerance = 0.08f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

TEST_P(UiRenderTest, EveryWidgetKindDrawsOverTheScene) {
    if (!StartGl()) GTEST_SKIP() << skip_;
    GameObject::Create("camera")->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
    GameObject::Create("overlay")->AddComponent<FpsOverlay>();
    const auto showcase = BuildShowcase();
    showcase->list->SetScrollPosition(95);  // the first row cut by the viewport's clip

    const Texture2D image = Capture(GetParam() == GraphicsApi::OpenGL33 ? "widgets_gl33" : "widgets_gles30");

    // The button's face beside its label, and the bar: filled green up to 70 %, dark beyond.
    const auto button = showcase->play->rectTransform()->GetWorldCorners();
    const Color face = image.GetPixel(static_cast<int>(button[0].x + 12), static_cast<int>((button[0].y + button[1].y) / 2));
    EXPECT_TRUE(Near(face, palette().accent)) << face;
    const auto bar = showcase->health->rectTransform()->GetWorldCorners();
    const int barY = static_cast<int>((bar[0].y + bar[1].y) / 2);
    auto barAt = [&](float t) { return image.GetPixel(static_cast<int>(bar[0].x + (bar[2].x - bar[0].x) * t), barY); };
    EXPECT_TRUE(Near(barAt(0.5f), showcase->health->color)) << barAt(0.5f);
    EXPECT_TRUE(Near(barAt(0.9f), palette().panel, 0.12f)) << barAt(0.9f);
    // Text drew glyphs: bright pixels in the title's rectangle and in the GUI label at the top left.
    auto brightIn = [&](Vector2 lo, Vector2 hi) {
        int bright = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) bright += image.GetPixel(x, y).grayscale() > 0.8f;
        return bright;
    };
    const auto title = showcase->title->rectTransform()->GetWorldCorners();
    EXPECT_GT(brightIn(title[0].xy(), title[2].xy()), 500);
    EXPECT_GT(brightIn({16, 720 - 40}, {230, 720 - 14}), 50);
    // Outside the panel the 3D frame shows through.
    EXPECT_FALSE(Near(image.GetPixel(5, 5), palette().panel, 0.05f));

    // Editing: the nickname's text selected; then the arena list open over the fields below it.
    UiAutomation::Click(showcase->nickname->gameObject());
    EventSystem::current()->SendKey({UiKey::A, false, true});
    Capture(GetParam() == GraphicsApi::OpenGL33 ? "editing_gl33" : "editing_gles30");
    Dropdown* arena = UiAutomation::Find("HUD/Panel/Arena")->GetComponent<Dropdown>();
    UiAutomation::Click(arena->gameObject());
    ASSERT_TRUE(arena->isExpanded());
    const Texture2D open = Capture(GetParam() == GraphicsApi::OpenGL33 ? "dropdown_gl33" : "dropdown_gles30");
    const auto chosen = arena->listObject()->transform()->Find("Viewport/Content/Item 0: Карьер")->gameObject()
                            ->GetComponent<RectTransform>()->GetWorldCorners();
    const Color item = open.GetPixel(static_cast<int>(chosen[2].x - 8), static_cast<int>((chosen[0].y + chosen[1].y) / 2));
    EXPECT_TRUE(Near(item, arena->chosenItemColor)) << item;
}

INSTANTIATE_TEST_SUITE_P(Api, UiRenderTest, ::testing::Values(GraphicsApi::OpenGL33, GraphicsApi::OpenGLES30),
                         [](const auto& info) { return info.param == GraphicsApi::OpenGL33 ? "gl33" : "gles30"; });

}  // namespace
}  // namespace Engine::Testing
