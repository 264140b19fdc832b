// Frames drawn by the GL backend on the offscreen driver, checked pixel by pixel. Each writes its
// frame to artefacts/render/<name>.png in the build folder.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace Engine::Testing {
namespace {

// GTEST_SKIP returns from the function it stands in, so this has to be a macro expanded in the
// test body. Inside a loop over cases it ends the whole test, not just the current case.
#define START_GL_OR_SKIP(...) \
    if (!StartGl(__VA_ARGS__)) GTEST_SKIP() << skipReason_

bool Reddish(const Color& c) { return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f; }
bool Magenta(const Color& c) { return c.r > 0.8f && c.g < 0.2f && c.b > 0.8f; }

// Camera 5 m in front of the origin, looking at it.
Camera* FrontCamera() { return AddCamera({0, 0, -5}, Quaternion::identity); }

// Pairs the render fixture with a GraphicsApi parameter, so each TEST_P body below runs once per
// API and reads its own with GetParam().
class RenderApiTest : public RenderTest, public ::testing::WithParamInterface<GraphicsApi> {};

TEST_P(RenderApiTest, LitRedBoxInFrontOfSky) {
    START_GL_OR_SKIP(GetParam());
    FrontCamera();
    AddSun({50, -30, 0});
    // The sun's pitch of 50 and yaw of -30 send its light down and towards +z, away from the
    // camera, so the faces turned to the viewer are the lit ones. With the light coming from
    // behind the box, red could fall below the 0.5 that Reddish asks for.
    AddRenderer(PrimitiveMeshes::Box(), ColorMaterial(Color::red), Vector3::zero)->transform()->SetEulerAngles({20, 30, 0});
    // The picture's name carries the API, otherwise the second run would overwrite the first one's
    // file.
    const Frame frame = Capture(GetParam() == GraphicsApi::OpenGL33 ? "lit_box_gl33" : "lit_box_gles30");
    EXPECT_TRUE(Reddish(frame.AtFraction(0.5f, 0.5f))) << frame.AtFraction(0.5f, 0.5f);
    // Sky above the horizon: blue dominates; no red anywhere near the corners.
    for (auto [fx, fy] : {std::pair{0.05f, 0.95f}, {0.95f, 0.95f}, {0.05f, 0.6f}}) {
        // Fractions count from the lower left corner, so 0.95 is near the top edge and 0.6 a
        // little above the middle.
        const Color sky = frame.AtFraction(fx, fy);
        EXPECT_GT(sky.b, sky.r) << sky;
        EXPECT_FALSE(Reddish(sky)) << sky;
    }
}

// Dusk: fog, a lamp post's point light and a car's spot light on the ground, a flare on the
// low sun, motion blur on the camera and a mirror camera drawing into a texture shown on a sign.
TEST_P(RenderApiTest, DuskSceneWithLampsFogFlareBlurAndMirrorDrawsCleanly) {
    START_GL_OR_SKIP(GetParam());
    int errors = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns. That is why no ASSERT or skip stands between here and RemoveListener.
    const int listener = Debug::AddListener([&](const LogEntry& e) { errors += e.type == LogType::Error; });
    Camera* camera = AddCamera({0, 2, -8}, Quaternion::Euler(8, 0, 0));
    camera->gameObject()->AddComponent<MotionBlur>()->blurAmount = 0.5f;
    RenderSettings& settings = RenderSettings::Get();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 60.0f;
    settings.fogColor = {0.35f, 0.3f, 0.35f, 1};
    settings.ambientLight = {0.05f, 0.05f, 0.08f, 1};
    Light* sun = AddSun({4, 200, 0});  // low, ahead and a little left, shining towards the camera
    sun->intensity = 0.3f;
    sun->color = {1.0f, 0.6f, 0.4f, 1};
    LensFlare* flare = sun->gameObject()->AddComponent<LensFlare>();
    AddRenderer(PrimitiveMeshes::Plane(200), ColorMaterial({0.7f, 0.7f, 0.7f, 1}));

    GameObject* lamp = GameObject::Create("lamp");
    lamp->transform()->SetPosition({-3, 1.5f, 0});
    Light* point = lamp->AddComponent<Light>();
    point->color = {1.0f, 0.85f, 0.5f, 1};
    point->intensity = 2.0f;
    point->range = 6.0f;
    auto bulb = ColorMaterial(Color::black, ShaderKind::Unlit);
    bulb->emissionColor = {1.0f, 0.9f, 0.6f, 1};
    AddRenderer(PrimitiveMeshes::Box({0.3f, 0.3f, 0.3f}), bulb, {-3, 1.5f, 0});

    GameObject* headlight = GameObject::Create("headlight");
    headlight->transform()->SetPosition({3, 1, -2});
    headlight->transform()->SetEulerAngles({30, 0, 0});
    Light* spot = headlight->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->spotAngle = 40.0f;
    spot->range = 12.0f;
    spot->intensity = 3.0f;

    auto mirrorTexture = std::make_shared<RenderTexture>(64, 64, "mirror");
    Camera* mirror = AddCamera({0, 2, 10}, Quaternion::Euler(10, 180, 0), "Untagged");
    mirror->targetTexture = mirrorTexture;
    // A lower depth draws earlier, which puts the mirror's pass ahead of the view that shows its
    // texture on the sign.
    mirror->depth = -1;
    auto sign = ColorMaterial(Color::white, ShaderKind::Unlit);
    sign->mainTexture = mirrorTexture;
    AddRenderer(PrimitiveMeshes::Box({2, 1.2f, 0.1f}), sign, {0, 2.5f, 6});

    runtime_->RunFrames(30);  // the flare fades in; blur has a history
    const Frame frame = Capture(GetParam() == GraphicsApi::OpenGL33 ? "dusk_gl33" : "dusk_gles30");
    Debug::RemoveListener(listener);
    EXPECT_EQ(errors, 0);
    // Three ground points are compared within one frame, so fog, ambient light and blur weigh on
    // them all. This one lies 1.5 m straight below the lamp, well within its 6 m range.
    const Color underLamp = frame.At(camera->WorldToScreenPoint({-3, 0, 0}));
    // Seen from the headlight this point is 1 m down and 3.5 m ahead, about 16° below the
    // horizontal. The beam is pitched 30° down, so the point is 14° off its axis and inside the
    // 40° cone.
    const Color inSpot = frame.At(camera->WorldToScreenPoint({3, 0, 1.5f}));
    // The reference point lies behind the headlight, which shines towards +z, and 5.2 m from the
    // lamp, close to the end of its range. Moving either light towards it would shrink the
    // differences tested below.
    const Color dark = frame.At(camera->WorldToScreenPoint({0, 0, -4}));
    EXPECT_GT(underLamp.grayscale(), dark.grayscale() + 0.2f) << underLamp << " vs " << dark;
    EXPECT_GT(inSpot.grayscale(), dark.grayscale() + 0.2f) << inSpot << " vs " << dark;
    // A directional light has no useful position, so the sun's place on screen comes from a point
    // 100 m from the camera against the direction in which the light travels.
    const Vector3 sunOnScreen = camera->WorldToScreenPoint(camera->transform()->position() - sun->transform()->forward() * 100.0f);
    flare->SetEnabled(false);
    const Frame withoutFlare = Capture(GetParam() == GraphicsApi::OpenGL33 ? "dusk_no_flare_gl33" : "dusk_no_flare_gles30");
    const Vector3 besideSun = sunOnScreen + Vector3(-25, 0, 0);
    // Both frames are read at the same pixel, 25 pixels to the side of the sun, so the sky's own
    // brightness there cancels out and the difference is left to the flare.
    EXPECT_GT(frame.At(besideSun).grayscale(), withoutFlare.At(besideSun).grayscale() + 0.1f) << "the flare's glow";
}

INSTANTIATE_TEST_SUITE_P(BothApis, RenderApiTest, ::testing::Values(GraphicsApi::OpenGL33, GraphicsApi::OpenGLES30));

TEST_F(RenderTest, DirectionalShadowDarkensTheGroundOnlyWithShadowQuality) {
    struct Case {
        int quality;
        bool shadowed;
    };
    // Medium and High must show the shadow, while Low must leave both ground points equally
    // bright. The Low case also shows that the darkening in the others comes from the shadow and
    // not from uneven lighting.
    for (const Case c : {Case{QualitySettings::High, true}, Case{QualitySettings::Medium, true}, Case{QualitySettings::Low, false}}) {
        SCOPED_TRACE(QualitySettings::names()[static_cast<size_t>(c.quality)]);
        // Each case restarts the fixture to get an empty scene. Tearing down first keeps the calls
        // paired: the first round undoes the SetUp that gtest made, and gtest's own TearDown
        // closes the last round.
        TearDown();
        SetUp();
        START_GL_OR_SKIP();
        QualitySettings::SetQualityLevel(c.quality);
        // Looking straight down at a box on the ground, lit from 45° above and behind it, so
        // its shadow falls over z 0.5 .. 1.5 beside it.
        Camera* camera = AddCamera({0, 8, 1}, Quaternion::Euler(90, 0, 0));
        AddSun({45, 0, 0}, LightShadows::Soft);
        AddRenderer(PrimitiveMeshes::Plane(30), ColorMaterial({0.8f, 0.8f, 0.8f, 1}));
        AddRenderer(PrimitiveMeshes::Box(), ColorMaterial(Color::red), {0, 0.5f, 0});
        const Frame frame = Capture("shadow_" + QualitySettings::names()[static_cast<size_t>(c.quality)]);
        // The box is 1 m high and its far face is at z 0.5. At 45° the top edge throws its shadow
        // 1 m further, to z 1.5, so z 1.0 is the middle of the shadow.
        const Color inShadow = frame.At(camera->WorldToScreenPoint({0, 0, 1.0f}));
        // Same z as the shadowed point but 2 m clear of the box's side, so the two differ in
        // shadow and hardly in anything else.
        const Color lit = frame.At(camera->WorldToScreenPoint({2.5f, 0, 1.0f}));
        if (c.shadowed) EXPECT_LT(inShadow.grayscale(), lit.grayscale() * 0.6f) << inShadow << " vs " << lit;
        else EXPECT_NEAR(inShadow.grayscale(), lit.grayscale(), 0.05f) << inShadow << " vs " << lit;
    }
}

TEST_F(RenderTest, ViewportCameraDrawsInsideItsRectAndLayersFollowCullingMasks) {
    START_GL_OR_SKIP();
    constexpr int kRadarLayer = 9;
    Camera* main = FrontCamera();
    main->clearFlags = CameraClearFlags::SolidColor;
    main->backgroundColor = Color::red;
    // The two masks are complements: this camera takes every layer but 9 and the radar takes 9
    // alone. The box on layer 9 can therefore reach the picture only through the radar.
    main->cullingMask = ~(1 << kRadarLayer);
    Camera* radar = AddCamera({0, 0, -5}, Quaternion::identity, "Untagged");
    // The rectangle starts at 0.6 from the left and from the bottom and runs to the upper right
    // corner, so its centre is at 0.8, 0.8. The samples at 0.55 lie just outside it.
    radar->rect = {0.6f, 0.6f, 0.4f, 0.4f};
    // The radar has to draw after the main camera, whose red clear covers the full frame and would
    // wipe out the radar's corner.
    radar->depth = 1;
    radar->clearFlags = CameraClearFlags::SolidColor;
    radar->backgroundColor = Color::green;
    radar->cullingMask = 1 << kRadarLayer;
    AddRenderer(PrimitiveMeshes::Box(), ColorMaterial(Color::blue, ShaderKind::Unlit), Vector3::zero, kRadarLayer);

    const Frame frame = Capture("viewport_and_mask");
    const Color mainCentre = frame.AtFraction(0.5f, 0.5f);
    EXPECT_TRUE(Reddish(mainCentre)) << "the main camera must not draw the radar layer: " << mainCentre;
    EXPECT_TRUE(Reddish(frame.AtFraction(0.55f, 0.8f))) << "just left of the radar rectangle";
    EXPECT_TRUE(Reddish(frame.AtFraction(0.8f, 0.55f))) << "just below the radar rectangle";
    EXPECT_GT(frame.AtFraction(0.62f, 0.98f).g, 0.9f) << "the radar's own background";
    const Color radarCentre = frame.AtFraction(0.8f, 0.8f);
    EXPECT_GT(radarCentre.b, 0.9f) << "the radar camera sees its layer: " << radarCentre;
    // Low green shows that the box hides the radar's green background instead of blending with it.
    EXPECT_LT(radarCentre.g, 0.1f) << radarCentre;
}

TEST_F(RenderTest, ParticlesShowOverTheBackground) {
    START_GL_OR_SKIP();
    Camera* camera = FrontCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    GameObject* fire = GameObject::Create("fire");
    fire->transform()->SetEulerAngles({-90, 0, 0});  // emitting upwards
    auto* particles = fire->AddComponent<ParticleSystem>();
    particles->startSpeed = 1.0f;
    particles->startSize = 0.6f;
    particles->startLifetime = 2.0f;
    particles->rateOverTime = 40.0f;
    particles->startColor = {1.0f, 0.5f, 0.1f, 1.0f};
    particles->material = ColorMaterial(Color::white, ShaderKind::Particle);
    particles->material->blendMode = BlendMode::Additive;
    // One second at 40 a second gives about 40 particles, and none has died yet because each lives
    // for 2 seconds. The age is set here directly, without running frames.
    particles->Simulate(1.0f);
    // Stops here if nothing was emitted, so that a failure further down points at the drawing and
    // not at the simulation.
    ASSERT_GT(particles->particleCount(), 20);

    const Frame frame = Capture("particles");
    int lit = 0;
    for (int y = kHeight / 3; y < kHeight * 2 / 3; ++y)
        for (int x = kWidth / 3; x < kWidth * 2 / 3; ++x) lit += frame.At(x, y).r > 0.3f;
    EXPECT_GT(lit, 200) << "fire-coloured pixels around the emitter";
    EXPECT_LT(frame.AtFraction(0.02f, 0.02f).r, 0.05f) << "background stays black";
    // Counts what the renderer itself reports as drawn, apart from what the pixels show.
    EXPECT_GT(render_->stats().particles, 20);
}

TEST_F(RenderTest, MissingAssetsDrawTheCheckerAndLogOnce) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas that capture nothing, which is why the asset
        // name is passed in as an argument.
        void (*build)(const std::string& asset);
    };
    const Case cases[] = {
        {"missing_texture",
         [](const std::string& asset) {
             auto material = ColorMaterial(Color::white, ShaderKind::Unlit);
             material->mainTexture = Texture2D::Missing(asset);
             AddRenderer(PrimitiveMeshes::Box({3, 3, 3}), material);
         }},
        {"missing_mesh",
         [](const std::string& asset) {
             AddRenderer(Mesh::Missing(asset), ColorMaterial(Color::white))->transform()->SetLocalScale({3, 3, 3});
         }},
        {"no_mesh",
         [](const std::string& asset) {
             // There is no asset to name here, so the object carries the name, and the warning has
             // to mention the object to be counted below.
             GameObject* go = GameObject::Create(asset);
             go->transform()->SetLocalScale({3, 3, 3});
             go->AddComponent<MeshRenderer>();
         }},
    };
    // Warnings are given once per asset for the whole run, so every run needs new names.
    static int run = 0;
    // When the tests are repeated in one process, the names go from content/no_mesh-1 to
    // content/no_mesh-2, so the warning is due again.
    ++run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        START_GL_OR_SKIP();
        const std::string asset = std::string("content/") + c.name + "-" + std::to_string(run);
        int reports = 0;
        // Only messages that hold both this case's name and the word "missing" count, so other log
        // entries cannot disturb the result. The listener refers to locals of this round and is
        // removed before the round ends.
        const int listener = Debug::AddListener([&](const LogEntry& e) {
            reports += e.message.find(asset) != std::string::npos && e.message.find("missing") != std::string::npos;
        });
        FrontCamera();
        c.build(asset);
        // Draws once before Capture draws again, so a warning repeated every frame would be
        // counted twice.
        runtime_->RunFrame();
        const Frame frame = Capture(c.name);
        Debug::RemoveListener(listener);
        int magenta = 0;
        for (int y = kHeight / 3; y < kHeight * 2 / 3; ++y)
            for (int x = kWidth / 3; x < kWidth * 2 / 3; ++x) magenta += Magenta(frame.At(x, y));
        // The scan covers the middle ninth of the frame. A fortieth of the frame is a little under
        // a quarter of that, which leaves room for the checker's other colour.
        EXPECT_GT(magenta, kWidth * kHeight / 40) << "magenta checks in the middle of the view";
        EXPECT_EQ(reports, 1) << "one warning over two frames";
    }
}

TEST_F(RenderTest, EditedMeshIsDrawnWhereItNowIs) {
    START_GL_OR_SKIP();
    Camera* camera = FrontCamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black;
    auto quad = std::make_shared<Mesh>("quad");
    auto square = [](float cx) {
        // Corners run clockwise as the camera sees them, and the triangles 0-1-2 and 0-2-3 keep
        // that order, so the quad faces the camera. The count stays at four, so the triangles
        // remain valid after the later edit.
        return std::vector<Vector3>{{cx - 0.5f, -0.5f, 0}, {cx - 0.5f, 0.5f, 0}, {cx + 0.5f, 0.5f, 0}, {cx + 0.5f, -0.5f, 0}};
    };
    quad->MarkDynamic();
    quad->SetVertices(square(-1.5f));
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    AddRenderer(quad, ColorMaterial(Color::white, ShaderKind::Unlit));
    const Vector3 left = camera->WorldToScreenPoint({-1.5f, 0, 0}), right = camera->WorldToScreenPoint({1.5f, 0, 0});

    // This capture is part of the test: it gets the old vertices drawn once, so the next one has
    // to replace them and not merely upload a new mesh.
    const Frame before = Capture("mesh_before_edit");
    EXPECT_GT(before.At(left).r, 0.9f);
    EXPECT_LT(before.At(right).r, 0.1f);

    quad->SetVertices(square(1.5f));
    // The quad has moved 3 m to the right, and its bounds have to follow, since they stand for its
    // place wherever the vertices are not looked at.
    quad->RecalculateBounds();
    const Frame after = Capture("mesh_after_edit");
    // The squares span x -2 to -1 and then 1 to 2, with no overlap. Black here means the old
    // vertices are gone, and white on the right means the new ones arrived.
    EXPECT_LT(after.At(left).r, 0.1f);
    EXPECT_GT(after.At(right).r, 0.9f);
}

}  // namespace
}  // namespace Engine::Testing
