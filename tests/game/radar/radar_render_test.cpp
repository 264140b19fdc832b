// The game scene's radar as the GL renderer draws it on the offscreen driver, over a plain ground
// with car boxes: arrows in range, on the rim and grey, kept as artefacts/radar/*.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "tests/game/radar/RadarFixture.h"

namespace Quarlow::Projects::Ironhowl::Radar {
namespace {

using Engine::Color;
using Engine::Vector3;

// Renders the radar together with a simple 3D scene, saves the picture as a PNG, reads it back and
// looks for each arrow's colour at the place where the radar camera projects it. SetUp creates the
// runtime, then the renderer, then the radar stage, each of which needs the one before. The test
// then places the cars, runs frames so that the radar can set its arrows, and calls Capture.
// Without a GL context the test is skipped.
constexpr int kWidth = 1280, kHeight = 720;

class RadarRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, 1.0 / 60.0});
        // The last argument 0 keeps a video driver that the environment has already chosen. The
        // variable has to be set before the renderer is installed.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::RenderOptions options;
        options.backend = Engine::RenderBackendKind::OpenGL;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        try {
            render_ = Engine::RenderSystem::Install(*runtime_, options);
        } catch (const std::exception& e) {
            // The skip leaves SetUp at once, so no stage is built and r stays null. TearDown still
            // runs, and resetting the empty render_ does nothing.
            GTEST_SKIP() << "no GL context (" << e.what()
                         << "); install Mesa's EGL and llvmpipe: apt-get install libegl-mesa0 libgl1-mesa-dri";
        }
        Testing::UseBakedResources();
        std::filesystem::create_directories(IRONHOWL_RENDER_ARTEFACTS);
        stage_.emplace();
        r = stage_->radar();
        ASSERT_TRUE(r);
    }
    void TearDown() override {
        // The explicit order matters: members are destroyed last declared first, which would take
        // the renderer away before the runtime.
        runtime_.reset();
        render_.reset();
        // The resource root is shared by the whole process, so it is cleared for the tests that
        // follow.
        Engine::Resources::SetRoot({});
    }

    // A car box of one colour at a place and heading, for the main view.
    static Engine::GameObject* Box(const Vector3& at, float yaw, const Color& color) {
        Engine::GameObject* go = Engine::GameObject::Create("CarBox");
        // The place given is on the ground. The box is 1.4 high, so raising its centre by 0.7
        // stands it on the plane.
        go->transform()->SetPositionAndRotation(at + Vector3(0, 0.7f, 0), Engine::Quaternion::Euler(0, yaw, 0));
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box({1.9f, 1.4f, 4.4f}));
        auto material = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit);
        material->color = color;
        go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        return go;
    }
    // Makes two separate objects at one place: the box for the main view and the bare transform
    // that the radar tracks. The transform is returned, as DestractedTarget must get the one that
    // was registered; moving it would not move the box.
    Engine::Transform* Enemy(int seat, const Vector3& at, float yaw) {
        Box(at, yaw, {0.55f, 0.52f, 0.5f, 1});
        return stage_->Enemy(seat, at, yaw);
    }
    void Ground() {
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Engine::Light>()->type = Engine::LightType::Directional;
        auto material = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit);
        material->color = {0.42f, 0.36f, 0.28f, 1};
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Plane(300));
        ground->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    // The main camera as the game scene sets its layers: it never draws the radar's.
    Engine::Camera* MainCamera(const Vector3& at, const Vector3& lookAt) {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // The two points must differ, as their difference is the viewing direction.
        go->transform()->SetPositionAndRotation(at, Engine::Quaternion::LookRotation(lookAt - at));
        auto* camera = go->AddComponent<Engine::Camera>();
        // Every bit is set but those of the two layers, so the arrows in the picture can only come
        // from the radar's own camera.
        camera->cullingMask = ~((1 << Engine::Layers::Radar) | (1 << Engine::Layers::Invisible));
        return camera;
    }
    Engine::Texture2D Capture(const std::string& name) {
        // Draws one more frame, so that the screenshot shows the current state of the scene.
        runtime_->RunFrame();
        const auto path = std::filesystem::path(IRONHOWL_RENDER_ARTEFACTS) / (name + ".png");
        // ASSERT_TRUE would not compile here, since it returns without a value and this method
        // returns an image.
        EXPECT_TRUE(render_->CaptureScreenshot(path)) << path;
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        // The size is a placeholder; loading the PNG replaces it.
        Engine::Texture2D image(1, 1);
        EXPECT_TRUE(image.LoadImage(bytes)) << path;
        return image;
    }
    // How many pixels round a screen point are near a colour (what blending leaves of it).
    static int Near(const Engine::Texture2D& image, const Vector3& p, const Color& want, int radius = 5) {
        int count = 0;
        // With the default radius of 5 this covers 11 by 11, or 121 pixels. A pixel counts when
        // red, green and blue are each within 0.16 of the wanted colour; alpha is not compared.
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x) {
                const Color c = image.GetPixel(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y);
                count += std::fabs(c.r - want.r) < 0.16f && std::fabs(c.g - want.g) < 0.16f && std::fabs(c.b - want.b) < 0.16f;
            }
        return count;
    }

    std::unique_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Engine::RenderSystem> render_;
    std::optional<Testing::RadarStage> stage_;
    radar* r = nullptr;
};

TEST_F(RadarRenderTest, ArrowsInRangeOnTheRimAndGreyShowInTheRadarCorner) {
    Ground();
    const Vector3 centreAt{0, 0, 0};
    const float yaw = 30;
    Box(centreAt, yaw, {0.7f, 0.1f, 0.08f, 1});
    // Seats 0 and 1 are about 21.6 and 20.9 units from the centre and count as in range. Seats 2
    // and 3, at about 114 and 82.5, are beyond it and belong on the rim.
    Enemy(0, {12, 0, 18}, 200);
    Engine::Transform* wreck = Enemy(1, {-20, 0, 6}, 95);
    Enemy(2, {-70, 0, -90}, 10);
    Enemy(3, {80, 0, 20}, 270);
    stage_->Centre(centreAt, yaw);
    r->DestractedTarget(wreck);
    const Vector3 forward = Engine::Quaternion::Euler(0, yaw, 0) * Vector3::forward;
    // The camera stands 9 units behind the centre car and 4 above it, and looks at a point 6 units
    // ahead of it.
    MainCamera(centreAt - forward * 9 + Vector3(0, 4, 0), centreAt + forward * 6);
    runtime_->RunFrames(2);
    const Engine::Texture2D shot = Capture("radar_in_match");

    auto* radarCamera = r->radarCam->GetComponent<Engine::Camera>();
    const Engine::Rect view = radarCamera->pixelRect();
    EXPECT_NEAR(view.width, view.height, 1.0f) << "a square";
    const auto seen = [&](const Engine::GameObject& arrow) { return radarCamera->WorldToScreenPoint(arrow.transform()->position()); };
    const auto inView = [&](const Vector3& p) {
        // The left and bottom edges belong to the view, the right and top edges do not.
        return p.x >= view.x && p.x < view.x + view.width && p.y >= view.y && p.y < view.y + view.height;
    };
    struct Check {
        const Engine::GameObject* arrow;
        Color color;
        const char* what;
    };
    // The cars were registered in seat order from 0, so one index picks the arrow, the rim arrow
    // and the colour of the same car. Far cars are looked up in borders, because their arrows in
    // target are hidden.
    const Check checks[] = {
        {r->MainArrow.Get(), r->mainArrowColor, "centre arrow"},
        {r->target[0].Get(), r->enemyArrowColors[0], "bot in range"},
        {r->target[1].Get(), r->destructedArrow, "grey wreck"},
        {r->borders[2].Get(), r->enemyArrowColors[2], "rim arrow of a far bot"},
        {r->borders[3].Get(), r->enemyArrowColors[3], "rim arrow of another far bot"},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.arrow);
        const Vector3 p = seen(*c.arrow);
        ASSERT_TRUE(inView(p)) << p.x << ", " << p.y;
        // More than 6 of the 121 pixels are enough, since an arrow is small and its edges blend
        // with what is behind it. The projected point is used as the pixel position, so the
        // picture must have the size and origin of the screen.
        EXPECT_GT(Near(shot, p, c.color), 6) << "at " << p.x << ", " << p.y << ": " << shot.GetPixel(p.x, p.y).r << " "
                                             << shot.GetPixel(p.x, p.y).g << " " << shot.GetPixel(p.x, p.y).b;
    }
    EXPECT_EQ(r->target[2]->layer(), Engine::Layers::Invisible) << "far bots show on the rim only";
    // The car itself is about 114 units away, so this holds only if its rim arrow was pulled in;
    // the 0.01 allows for rounding.
    EXPECT_LT(Vector3::Distance(r->borders[2]->transform()->position(), centreAt), r->radarDistance + 0.01f);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Radar
