// The phone controls drawn by OpenGL on SDL's offscreen driver: the on-screen buttons, the baked
// steering-wheel picture turned a quarter right by a finger, and the developer overlay with the
// throttle bar. The frame is kept as artefacts/driver/phone_controls.png in the build folder.
// Skips where no GL context can be made.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiScreen.h"
#include "tests/game/vehicle/TouchFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

using Engine::Color;
using Engine::Vector2;

class TouchRenderTest : public TouchTest {
protected:
    bool StartGl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::RenderOptions options;
        options.width = 1280, options.height = 720, options.vsync = false;
        try {
            render_ = Engine::RenderSystem::Install(runtime(), options);
        } catch (const std::exception& e) {
            skip_ = std::string("no GL context: ") + e.what();
            return false;
        }
        Engine::UiScreen::SetSize(std::nullopt);  // the renderer's surface
        return true;
    }
    void TearDown() override {
        render_.reset();
        TouchTest::TearDown();
    }
    Engine::Texture2D Capture(const std::string& name) {
        Frames(2);
        const auto path = std::filesystem::path(IRONHOWL_DRIVER_ARTEFACTS) / (name + ".png");
        EXPECT_TRUE(render_->CaptureScreenshot(path)) << path;
        std::ifstream file(path, std::ios::binary);
        Engine::Texture2D image(1, 1);
        EXPECT_TRUE(image.LoadImage(std::vector<uint8_t>{std::istreambuf_iterator<char>(file), {}}));
        return image;
    }

    std::unique_ptr<Engine::RenderSystem> render_;
    std::string skip_;
};

TEST_F(TouchRenderTest, ButtonsSteeringWheelAndOverlayDrawOverTheGame) {
    if (!StartGl()) GTEST_SKIP() << skip_;
    Engine::RenderTypes::Register();
    auto cars = Engine::AssetBundle::LoadFromFile(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/cars");
    ASSERT_TRUE(cars);
    auto picture = cars->LoadAsset<Engine::TextureAsset>("assets/textures/steering_wheel.png");
    ASSERT_TRUE(picture);
    Engine::GameObject* eye = Engine::GameObject::Create("Camera");
    eye->AddComponent<Engine::Camera>();
    eye->transform()->SetPositionAndRotation({0, 3, -8}, Engine::Quaternion::Euler(15, 0, 0));

    VeltraCarControllerV2* car = PlayerWithButtons(Kind::UIController);
    // Pedals down the right-hand side, under the overlay.
    const Vector2 places[] = {{800, -380}, {560, -400}, {-800, -380}, {-560, -380}, {560, -180}, {800, -150}};
    for (int b = Gas; b <= Boost; ++b)
        ButtonObject(static_cast<Button>(b))->GetComponent<Engine::RectTransform>()->anchoredPosition = places[b];
    car->steeringWheelTexture = picture;
    car->steeringWheelControl = true;
    car->demoGUI = true;
    Frames(2);
    const Vector2 centre = car->steeringWheelWheelCenter;
    Touch(Gas, true);
    input_.TouchBegin(7, centre + Vector2(0, 150));
    Frames(1);
    input_.TouchMove(7, centre + Vector2(150, 0));  // a quarter turn to the right
    const Engine::Texture2D image = Capture("phone_controls");
    ASSERT_FLOAT_EQ(car->steeringWheelsteerAngle, -90.0f);

    auto at = [&](Vector2 p) { return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // The rim's red mark, at the top of the picture, now points right of the centre.
    const float markRadius = car->steeringWheelTextureRect.width * 0.43f;
    const Color mark = at(centre + Vector2(markRadius, 0)), top = at(centre + Vector2(0, markRadius));
    EXPECT_GT(mark.r, 0.6f) << mark;
    EXPECT_LT(mark.g, 0.4f) << mark;
    EXPECT_LT(top.r, 0.3f) << "the top of the turned rim is plain: " << top;
    // The overlay's black box on the right, and its blue throttle bar under the read-out.
    const Color box = image.GetPixel(1266, 720 - 14);
    EXPECT_LT(box.grayscale(), 0.15f) << box;
    const Color bar = image.GetPixel(1036, 720 - 223);
    EXPECT_GT(bar.b, 0.8f) << bar;
    EXPECT_LT(bar.r, 0.3f) << bar;
    cars->Unload(true);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
