// The real cars and arenas, as the build bakes them, drawn by the GL backend on the offscreen
// driver: a car at a start position under the arena's sun at High and Low quality, and every
// catalog arena from above its centre. Screenshots are kept under artefacts/render-content.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Quaternion.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/config/ConfigTypes.h"
#include "game/content/AssetBundles.h"
#include "game/content/ContentTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/match/ArenaManager.h"
#include "game/match/MatchTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Testing {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Vehicle::VeltraCarControllerV2;

// The size of the rendered window and of each capture. The on-screen checks below use it as their
// limits.
constexpr int kWidth = 1280, kHeight = 720;
// Each name is looked up as an asset in the arenas bundle, so the spelling must match. An arena
// that is not listed here is not drawn by the test.
const char* const kArenas[] = {"dust bowl", "junkyard", "parking lot", "harbour", "quarry", "snow field"};

// The weights add up to 1, so white gives 1 and black 0. They are applied to the pixel values as
// stored.
float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The colour with its brightest channel at 1: what shading leaves of a base colour.
Color Chroma(const Color& c) {
    // The small floor keeps black from dividing by zero; black stays black. As an example, (0.4,
    // 0.2, 0.1) becomes (1, 0.5, 0.25), and so does the same colour at half the brightness.
    const float m = std::max({c.r, c.g, c.b, 1e-4f});
    return {c.r / m, c.g / m, c.b / m, 1.0f};
}

// A captured picture with the measurements the tests take from it. Rows count from the bottom, as
// in WorldToScreenPoint, so a projected point can be used directly to sample it.
struct Frame {
    // A 1 by 1 placeholder until Capture loads the PNG into it.
    Engine::Texture2D image{1, 1};
    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    // Coordinates outside the picture are clamped, so a window that crosses the border repeats the
    // edge pixels instead of reading out of range.
    Color At(int x, int y) const { return image.GetPixel(std::clamp(x, 0, Width() - 1), std::clamp(y, 0, Height() - 1)); }
    // The mean of a (2r+1)² window round a screen point.
    Color Mean(const Vector3& p, int r) const {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x, ++n) {
                const Color c = At(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y);
                sum.r += c.r, sum.g += c.g, sum.b += c.b;
            }
        // n is the number of pixels in the window, 49 for r = 3. Alpha is not averaged but set to
        // 1.
        return {sum.r / n, sum.g / n, sum.b / n, 1.0f};
    }
    // Distinct colours (quantised to 5 bits a channel) and the spread of brightness.
    size_t DistinctColours() const {
        std::set<int> seen;
        // Dropping the low three bits merges near shades: 200 and 207 both become 25. The three
        // 5-bit values are packed into one int, so each quantised colour has its own key.
        for (const auto& c : image.GetPixels32()) seen.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        return seen.size();
    }
    float LumaSpread() const {
        // Brightness spread is the standard deviation, found in one pass from the sum and the sum
        // of squares. Doubles keep the rounding small over nearly a million pixels.
        double sum = 0, sq = 0;
        const auto& pixels = image.GetPixels32();
        for (const auto& c : pixels) {
            const double l = (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
            sum += l, sq += l * l;
        }
        const double mean = sum / pixels.size();
        // On a flat picture rounding can make the variance slightly negative; the max with 0 keeps
        // sqrt from returning NaN.
        return static_cast<float>(std::sqrt(std::max(0.0, sq / pixels.size() - mean * mean)));
    }
};

// Searches depth first, starting with the root itself, and returns the first object of that name
// or null if there is none. The pointer is borrowed from the hierarchy.
GameObject* FindDeep(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (Engine::Transform* child : root.transform()->children())
        if (GameObject* found = FindDeep(*child->gameObject(), name)) return found;
    return nullptr;
}

template <typename T>
void Collect(GameObject& root, std::vector<T*>& out) {
    // Takes one component of the type per object, parents before children, and appends to out
    // without clearing it.
    if (T* c = root.GetComponent<T>()) out.push_back(c);
    for (Engine::Transform* child : root.transform()->children()) Collect(*child->gameObject(), out);
}

// Runs the real engine loop with physics and GL rendering and the baked bundles loaded. The tests
// build a scene from templates, add a camera, and let Capture run a frame and hand back its
// pixels.
class ContentRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::QualitySettings::SetQualityLevel(Engine::QualitySettings::High);
        runtime_ = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, 1.0 / 60.0});
        physics_ = Engine::PhysicsWorld::Install(*runtime_);
        runtime_->AddSystem(&input_);
        // The last argument of 0 keeps a value already set in the environment, so another video
        // driver can be chosen from outside. It has to be set before the render system is
        // installed.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::RenderOptions options;
        options.backend = Engine::RenderBackendKind::OpenGL;
        options.api = Engine::GraphicsApi::OpenGL33;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        try {
            render_ = Engine::RenderSystem::Install(*runtime_, options);
        } catch (const std::exception& e) {
            // The skip returns from SetUp, so the types and bundles below are not loaded and the
            // test body does not run. TearDown still runs, and finds render_ null and loaded_
            // false.
            GTEST_SKIP() << "no GL context (" << e.what()
                         << "); install Mesa's EGL and llvmpipe: apt-get install libegl-mesa0 libgl1-mesa-dri";
        }
        // The component types are registered before a bundle is loaded or a template instantiated,
        // as the arenas and cars carry components of these types.
        Engine::RenderTypes::Register();
        Engine::PhysicsTypes::Register();
        Config::RegisterTypes();
        Content::RegisterTypes();
        Effects::RegisterTypes();
        Vehicle::RegisterTypes();
        Match::RegisterTypes();
        // Starts from the current settings and changes only the content path. This comes before
        // the LoadBundle calls.
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = IRONHOWL_BAKED_CONTENT_DIR;
        Engine::Application::Configure(info);
        Engine::Resources::SetRoot(std::string(IRONHOWL_BAKED_CONTENT_DIR) + "/resources");
        for (const char* key : kBundles) ASSERT_TRUE(Quarlow::Utils::AssetBundles::LoadBundle(key)) << key;
        // Reached only when each bundle has loaded, and it tells TearDown that there is something
        // to unload.
        loaded_ = true;
        std::filesystem::create_directories(IRONHOWL_RENDER_ARTEFACTS);
    }
    void TearDown() override {
        // The runtime goes first, while the physics, input and render systems it was set up with
        // still exist. Left to the members' own order of destruction, it would go last. The
        // bundles follow once the runtime is gone.
        runtime_.reset();
        render_.reset();
        physics_.reset();
        if (loaded_)
            for (const char* key : kBundles) Quarlow::Utils::AssetBundles::UnloadBundle(key, false);
        // The quality level is static and outlives the fixture, so a test that ended on Low must
        // not leave it there for the next one.
        Engine::QualitySettings::SetQualityLevel(Engine::QualitySettings::High);
    }

    static std::shared_ptr<Engine::TemplateAsset> Load(const char* bundle, const std::string& name) {
        return Quarlow::Utils::AssetBundles::LoadAsset<Engine::TemplateAsset>(bundle, name);
    }

    // The position and the target must differ, or there is no direction to look in. The camera
    // belongs to the scene, so a test that needs another one later has to destroy this object
    // first.
    Engine::Camera* AddCamera(const Vector3& position, const Vector3& target) {
        GameObject* go = GameObject::Create("camera");
        go->SetTag("MainCamera");
        go->transform()->SetPositionAndRotation(position, Engine::Quaternion::LookRotation(target - position));
        return go->AddComponent<Engine::Camera>();
    }

    // Runs a frame and reads it back through the PNG kept as an artefact.
    Frame Capture(const std::string& name) {
        // This frame draws with the quality level set just before the call. It also moves the
        // simulation on by one frame.
        runtime_->RunFrame();
        const std::filesystem::path path = std::filesystem::path(IRONHOWL_RENDER_ARTEFACTS) / (name + ".png");
        // ASSERT macros cannot be used in a function that returns a value, so a failure here is
        // recorded and the caller goes on with whatever image it gets.
        EXPECT_TRUE(render_->CaptureScreenshot(path)) << path;
        std::ifstream file(path, std::ios::binary);
        // The empty braces stand for the end-of-stream iterator, so the whole file is read.
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        Frame frame;
        EXPECT_TRUE(frame.image.LoadImage(bytes)) << path;
        EXPECT_EQ(frame.Width(), kWidth);
        EXPECT_EQ(frame.Height(), kHeight);
        return frame;
    }

    // Mean frame time over a few frames and the last frame's counts, printed for the record.
    void Report(const std::string& label, int frames = 10) {
        const auto start = std::chrono::steady_clock::now();
        runtime_->RunFrames(frames);
        // Wall time for complete frames, simulation included, divided by their number. Nothing is
        // compared with a limit, so a slow machine cannot fail the test here.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
        const Engine::RenderStats& s = render_->stats();
        std::printf("[render-content] %s: %.1f ms/frame, %d draw calls, %d triangles, %d shadow caster draws, %d visible, %d culled, %d lights\n",
                    label.c_str(), ms, s.drawCalls, s.triangles, s.shadowCasterDraws, s.visibleRenderers, s.culledRenderers, s.lights);
        RecordProperty(label + "_drawCalls", s.drawCalls);
        RecordProperty(label + "_triangles", s.triangles);
    }

    std::unique_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Engine::PhysicsWorld> physics_;
    Engine::InputSystem input_;
    std::unique_ptr<Engine::RenderSystem> render_;

private:
    static constexpr const char* kBundles[] = {"scenes", "cars", "arenas"};
    bool loaded_ = false;
};

// The same scene is captured from the same camera at High and at Low. Low draws no shadows, so it
// serves as the reference for what the ground looks like unshadowed, and the difference between
// the two is put down to the shadow.
TEST_F(ContentRenderTest, CarInArenaShowsItsPaintAndCastsAShadowOnlyAtHigh) {
    auto arenaTemplate = Load("arenas", "dust bowl");
    ASSERT_TRUE(arenaTemplate);
    GameObject* arenaRoot = arenaTemplate->Instantiate();
    auto* arena = arenaRoot->GetComponent<ArenaManager>();
    ASSERT_TRUE(arena);
    // The loop at the end of the test reads the first six positions without checking again.
    ASSERT_GE(arena->positions.size(), 6u);
    GameObject* sunObject = FindDeep(*arenaRoot, "Sun");
    ASSERT_TRUE(sunObject) << "the arena has a Sun marker";
    Engine::Light* sun = sunObject->GetComponent<Engine::Light>();
    ASSERT_TRUE(sun) << "the Sun marker carries the arena's light";
    ASSERT_EQ(sun->type, Engine::LightType::Directional);
    // A directional light shines along its forward axis, so the way to the sun is the reverse.
    const Vector3 toSun = -sunObject->transform()->forward();
    ASSERT_GT(toSun.y, 0.05f) << "the sun is above the horizon";
    // The direction in which shadows fall on flat ground. With toSun at (0.6, 0.8, 0) it is (-1,
    // 0, 0).
    const Vector3 shadowWay = Vector3(-toSun.x, 0, -toSun.z).normalized();

    // The start position whose car throws its shadow most towards a camera behind it.
    GameObject* start = nullptr;
    // Lower than any dot product of two unit vectors, whose minimum is -1, so the first position
    // is always taken as a start.
    float best = -2.0f;
    for (const auto& position : arena->positions) {
        // Near 1 the shadow falls straight behind the car, where the camera will stand; near -1 it
        // falls ahead and the car would hide it.
        const float toward = Vector3::Dot(shadowWay, -position->transform()->forward());
        if (toward > best) best = toward, start = position.Get();
    }
    ASSERT_TRUE(start);
    const Vector3 at = start->transform()->position();
    const Engine::Quaternion heading = start->transform()->rotation();

    auto carTemplate = Load("cars", "sedan");
    ASSERT_TRUE(carTemplate);
    // Placed 0.3 above the marker so that the car drops onto the ground instead of starting inside
    // it.
    GameObject* carRoot = carTemplate->Instantiate(at + Vector3(0, 0.3f, 0), heading);
    auto* car = carRoot->GetComponent<VeltraCarControllerV2>();
    ASSERT_TRUE(car);
    ASSERT_FALSE(car->headLights.empty()) << "the template wires its head lamps to the controller";
    car->headLightsOn = true;

    // The paint: its base colour and the renderer that shows most of it.
    std::vector<Engine::MeshRenderer*> renderers;
    // Several parts may share the Paint material. The one with the longest bounding-box diagonal
    // is kept as the body, since its centre is where the picture is checked for paint.
    Collect(*carRoot, renderers);
    std::shared_ptr<Engine::Material> paint;
    Engine::MeshRenderer* body = nullptr;
    for (Engine::MeshRenderer* r : renderers)
        for (const auto& m : r->sharedMaterials())
            if (m && m->name == "Paint" && (!body || r->bounds().size().sqrMagnitude() > body->bounds().size().sqrMagnitude()))
                paint = m, body = r;
    ASSERT_TRUE(paint) << "the car model has a Paint material";

    runtime_->RunFrames(45);  // settles on its springs; the controller switches the lamps on
    for (const auto& lamp : car->headLights) EXPECT_TRUE(lamp && lamp->enabled()) << "head lamp lit";

    // Read after the car has settled, since it has dropped and may have shifted from its start
    // position. The body's bounds are taken at this point for the same reason.
    const Vector3 carAt = carRoot->transform()->position();
    const Vector3 forward = carRoot->transform()->forward();
    const Vector3 eye = carAt - forward * 5.0f + Vector3(0, 3.3f, 0);  // 6 m behind-above
    Engine::Camera* camera = AddCamera(eye, carAt + Vector3(0, 0.8f, 0));

    // On the side away from the sun, the first ground spot (with some room round it) from which the
    // sun is hidden by the car and which the camera sees; and open ground to one side of it.
    const Engine::Bounds box = body->bounds();
    const Vector3 lightWay = sunObject->transform()->forward();
    // At right angles to the shadow on the ground. The search for spots below steps along
    // shadowWay and side.
    const Vector3 side = Vector3::Cross(Vector3::up, shadowWay).normalized();
    // Car parts collide on more than the vehicle layer: tell them by their root.
    auto ofCar = [&](const Engine::RaycastHit& hit) { return hit.transform && hit.transform->root() == carRoot->transform(); };
    // Drops a ray from 5 above the top of the body and takes the first hit that is not part of the
    // car, so it also finds the ground beneath it. Only x and z of p are used. It returns false,
    // with out unchanged, when nothing else is below.
    auto groundAt = [&](const Vector3& p, Vector3& out) {
        for (const auto& hit : Engine::Physics::RaycastAll(Vector3(p.x, box.max().y + 5.0f, p.z), Vector3::down, 30.0f))
            if (!ofCar(hit)) return out = hit.point, true;
        return false;
    };
    auto carOnRay = [&](const Vector3& from, const Vector3& way, float distance) {
        for (const auto& hit : Engine::Physics::RaycastAll(from, way, distance))
            if (ofCar(hit)) return true;
        return false;
    };
    // The ray starts 0.05 above the ground so as not to hit the surface it starts from. This one
    // needs the car itself to block the sun, while sunOpen accepts no obstacle at all, so shade
    // from a wall counts as neither.
    auto sunHidden = [&](const Vector3& g) { return carOnRay(g + Vector3(0, 0.05f, 0), -lightWay, 50.0f); };
    auto sunOpen = [&](const Vector3& g) { return !Engine::Physics::Raycast(g + Vector3(0, 0.05f, 0), -lightWay, 50.0f); };
    auto seen = [&](const Vector3& g) {
        const Vector3 s = camera->WorldToScreenPoint(g);
        // In front of the camera, at least 8 pixels inside the picture, and not behind the car.
        // The ray stops 0.05 short of the ground point, and only the car counts as an obstacle.
        return s.z > 0 && s.x > 8 && s.x < kWidth - 8 && s.y > 8 && s.y < kHeight - 8 && !carOnRay(eye, g - eye, (g - eye).magnitude() - 0.05f);
    };
    bool foundShadow = false, foundLit = false;
    Vector3 shadowSpot, litSpot;
    for (float d = 0.0f; d < 8.0f && !foundShadow; d += 0.1f)
        for (int k = 0; k <= 30 && !foundShadow; ++k) {
            // Tries the middle first and then alternates outwards: k = 0 gives 0, 1 gives +0.1, 2
            // gives -0.1, 3 gives +0.2, up to 1.5 either way at k = 29 and 30.
            const float lateral = (k % 2 ? 1.0f : -1.0f) * 0.1f * static_cast<float>((k + 1) / 2);
            Vector3 g;
            if (!groundAt(Vector3(box.center.x, 0, box.center.z) + shadowWay * d + side * lateral, g) || !seen(g)) continue;
            bool inside = true;
            // The spot and four points round it must all be hidden from the sun by the car, so
            // that the averaged pixel window does not reach over the shadow's edge.
            for (const Vector3& o : {Vector3::zero, side * 0.25f, side * -0.25f, shadowWay * 0.15f, shadowWay * -0.15f}) {
                Vector3 n;
                inside = inside && groundAt(g + o, n) && sunHidden(n);
            }
            if (inside) shadowSpot = g, foundShadow = true;
        }
    ASSERT_TRUE(foundShadow) << "no ground spot in view lies in the car's shadow";
    // Looks 1.5 to 4.75 to either side of the shadow spot, nearest first. Staying beside it keeps
    // the distance from the camera similar.
    for (float s = 1.5f; s < 5.0f && !foundLit; s += 0.25f)
        for (float sign : {1.0f, -1.0f}) {
            Vector3 g;
            if (!foundLit && groundAt(shadowSpot + side * (sign * s), g) && seen(g) && sunOpen(g))
                litSpot = g, foundLit = true;
        }
    ASSERT_TRUE(foundLit) << "no open ground in view beside the shadow";

    Engine::QualitySettings::SetQualityLevel(Engine::QualitySettings::High);
    const Frame high = Capture("car_in_arena_High");
    // The statistics describe the last frame drawn, so they are read before the next capture
    // replaces them.
    const int highShadowDraws = render_->stats().shadowCasterDraws;
    Engine::QualitySettings::SetQualityLevel(Engine::QualitySettings::Low);
    const Frame low = Capture("car_in_arena_Low");
    const int lowShadowDraws = render_->stats().shadowCasterDraws;

    for (const Frame* frame : {&high, &low}) {
        SCOPED_TRACE(frame == &high ? "High" : "Low");
        EXPECT_GT(frame->DistinctColours(), 200u) << "not blank";
        EXPECT_GT(frame->LumaSpread(), 0.03f) << "not blank";
        // Where the car must be the paint shows, shaded but of the base colour's hue.
        const Vector3 p = camera->WorldToScreenPoint(box.center);
        ASSERT_GT(p.z, 0.0f);
        ASSERT_TRUE(p.x > 20 && p.x < kWidth - 20 && p.y > 20 && p.y < kHeight - 20) << p.x << "," << p.y;
        // Comparing with the brightest channel at 1 leaves the shading out, so a dark side of the
        // car still matches its paint.
        const Color want = Chroma(paint->color);
        int matching = 0, total = 0;
        for (int y = -8; y <= 8; ++y)
            for (int x = -8; x <= 8; ++x, ++total) {
                const Color c = frame->At(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y);
                const Color got = Chroma(c);
                // Nearly black pixels are not counted, as their hue is mostly rounding. Of the 17
                // by 17 = 289 pixels, at least 97 must match, which leaves room for windows, trim
                // and highlights.
                if (Luma(c) > 0.03f && std::abs(got.r - want.r) < 0.2f && std::abs(got.g - want.g) < 0.2f && std::abs(got.b - want.b) < 0.2f)
                    ++matching;
            }
        EXPECT_GT(matching, total / 3) << "paint (" << paint->color.r << ", " << paint->color.g << ", " << paint->color.b
                                       << ") at the car; mean there " << frame->Mean(p, 8).r << ", " << frame->Mean(p, 8).g << ", "
                                       << frame->Mean(p, 8).b;
    }

    const Vector3 shadowPx = camera->WorldToScreenPoint(shadowSpot), litPx = camera->WorldToScreenPoint(litSpot);
    ASSERT_GT(shadowPx.z, 0.0f);
    ASSERT_TRUE(shadowPx.x > 5 && shadowPx.x < kWidth - 5 && shadowPx.y > 5 && shadowPx.y < kHeight - 5) << shadowPx.x << "," << shadowPx.y;
    const float highShadow = Luma(high.Mean(shadowPx, 3)), lowShadow = Luma(low.Mean(shadowPx, 3));
    const float highLit = Luma(high.Mean(litPx, 3)), lowLit = Luma(low.Mean(litPx, 3));
    std::printf("[render-content] shadow spot (%.0f, %.0f): High %.3f Low %.3f; lit spot (%.0f, %.0f): High %.3f Low %.3f\n", shadowPx.x,
                shadowPx.y, highShadow, lowShadow, litPx.x, litPx.y, highLit, lowLit);
    EXPECT_GT(highShadowDraws, 0) << "High draws shadow casters";
    EXPECT_EQ(lowShadowDraws, 0) << "Low draws no shadows";
    // Compares the same ground at both levels, so its texture cancels out: if Low shows 0.50, High
    // must be below 0.40.
    EXPECT_LT(highShadow, 0.8f * lowShadow) << "the car's shadow darkens the ground at High";
    EXPECT_LT(highShadow, 0.8f * highLit) << "darker than open ground at High";
    // Without shadows the two spots must be about equally bright. This shows that the gap at High
    // does not come from a darker patch of ground.
    EXPECT_GT(lowShadow, 0.9f * lowLit) << "no shadow at Low";

    // The shadow's edge is sharp at High: on from the shadow spot along the shadow (towards the
    // camera, so the car hides none of it) the ground turns from shadowed to lit within a few
    // pixels. High over Low, pixel by pixel, is what the shadow leaves of the light. The median of
    // a few neighbouring walks, so one step of the edge's staircase does not decide.
    const float shadowRatio = highShadow / lowShadow;
    auto edgeWidth = [&](const Vector3& from) {
        struct Sample {
            Vector3 pixel;
            float light;  // 0 as in the shadow spot .. 1 unshadowed
        };
        std::vector<Sample> profile;
        // Steps of 0.01 put several samples on one pixel, so no pixel of the edge is skipped at
        // this range. The walk stops at the first point without ground or out of view, which keeps
        // the profile unbroken.
        for (float d = 0.0f; d < 6.0f; d += 0.01f) {
            Vector3 g;
            if (!groundAt(from + shadowWay * d, g) || !seen(g)) break;
            const Vector3 s = camera->WorldToScreenPoint(g);
            const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
            // Dividing by the Low picture removes the ground's own pattern. The floor avoids
            // dividing by zero where Low is black.
            const float ratio = Luma(high.At(x, y)) / std::max(Luma(low.At(x, y)), 1e-3f);
            // Rescales the ratio so that the shadow spot is 0 and unshadowed ground is 1. With a
            // shadowRatio of 0.6, a ratio of 0.8 gives 0.5.
            profile.push_back({Vector3(s.x, s.y, 0), (ratio - shadowRatio) / (1.0f - shadowRatio)});
        }
        // Finds the first sample that is at least 0.9 lit, then goes back to the nearest one at
        // 0.1 or less. For 0, 0.05, 0.3, 0.7, 0.95 the edge runs from index 1 to index 4, and its
        // width is the distance between those pixels.
        size_t lit = 0;
        while (lit < profile.size() && profile[lit].light < 0.9f) ++lit;
        if (lit == profile.size()) return -1.0f;  // the end of the shadow is out of view
        size_t dark = lit;
        while (dark > 0 && profile[dark].light > 0.1f) --dark;
        return Vector3::Distance(profile[dark].pixel, profile[lit].pixel);
    };
    std::vector<float> edges;
    for (float lateral : {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f})
        if (const float width = edgeWidth(shadowSpot + side * lateral); width >= 0.0f) edges.push_back(width);
    // Walks that never reached lit ground returned -1 and were left out. At least three of the
    // five must remain for the median to mean something.
    ASSERT_GE(edges.size(), 3u) << "the end of the shadow is in view";
    std::sort(edges.begin(), edges.end());
    // The middle of five, or the upper of the two middle values when four are left.
    const float median = edges[edges.size() / 2];
    std::printf("[render-content] shadow edge at High: %.1f .. %.1f px, median %.1f\n", edges.front(), edges.back(), median);
    EXPECT_LE(median, 8.0f) << "a sharp shadow edge at High";

    // Six cars at the start positions, for the record.
    for (size_t i = 0; i < 6; ++i)
        if (arena->positions[i].Get() != start)
            carTemplate->Instantiate(arena->positions[i]->transform()->position() + Vector3(0, 0.3f, 0),
                                     arena->positions[i]->transform()->rotation());
    // The first car still stands at its own start, so the loop adds only the others. These frames
    // let them land before the timing begins.
    runtime_->RunFrames(5);
    Engine::QualitySettings::SetQualityLevel(Engine::QualitySettings::High);
    Report("six_cars_High");
    Engine::QualitySettings::SetQualityLevel(Engine::QualitySettings::Low);
    Report("six_cars_Low");
}

// The arenas are loaded one after another into the same runtime, so each pass has to leave the
// scene empty for the next one.
TEST_F(ContentRenderTest, EveryArenaDrawsFromAboveItsCentre) {
    for (const char* name : kArenas) {
        SCOPED_TRACE(name);
        auto arenaTemplate = Load("arenas", name);
        ASSERT_TRUE(arenaTemplate);
        GameObject* root = arenaTemplate->Instantiate();
        auto* arena = root->GetComponent<ArenaManager>();
        ASSERT_TRUE(arena);
        ASSERT_TRUE(arena->mapCenter);
        const Vector3 centre = arena->mapCenter->transform()->position();
        // Standing 25 above and 40 back, the camera looks down at about 32 degrees towards the
        // centre.
        GameObject* cameraObject = AddCamera(centre + Vector3(0, 25, -40), centre)->gameObject();
        const Frame frame = Capture(std::string("arena_") + name);
        EXPECT_GT(frame.DistinctColours(), 200u) << "not a flat colour";
        EXPECT_GT(frame.LumaSpread(), 0.03f) << "not a flat colour";
        // The lower half shows the arena, not only sky.
        const Color ground = frame.Mean({kWidth / 2.0f, kHeight / 4.0f, 0}, 40);
        // Centred 10 pixels below the top edge with a radius of 8, so the window stays just inside
        // the picture.
        const Color sky = frame.Mean({kWidth / 2.0f, kHeight - 10.0f, 0}, 8);
        // The three channel differences are added, so a change of hue counts even where the
        // brightness is the same.
        EXPECT_GT(std::abs(ground.r - sky.r) + std::abs(ground.g - sky.g) + std::abs(ground.b - sky.b), 0.05f)
            << "the arena shows below the horizon";
        // Both go at once, and a frame runs without them before the next arena is built. A camera
        // left behind would be a second one tagged MainCamera in the next capture.
        Engine::Object::DestroyImmediate(cameraObject);
        Engine::Object::DestroyImmediate(root);
        runtime_->RunFrame();
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Testing
