// The sun's shadows against the same frame without them (Low): lit faces keep all their light,
// also one the light only grazes (no shadow acne), and a box's shadow starts right at its foot
// (no gap under it), with one cascade (Medium) and two (High), on both GL APIs.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"

namespace Engine::Testing {
namespace {

class ShadowPixelsTest : public RenderTest, public ::testing::WithParamInterface<GraphicsApi> {};

float Luma(const Color& c) { return c.grayscale(); }

TEST_P(ShadowPixelsTest, LitFacesStayCleanAndShadowsStartAtTheirCaster) {
    if (!StartGl(GetParam())) GTEST_SKIP() << skipReason_;
    const char* api = GetParam() == GraphicsApi::OpenGL33 ? "gl33" : "gles30";
    // The sun 40° up, its light travelling towards +x and +z.
    AddSun({40, 30, 0}, LightShadows::Soft);
    Camera* camera = AddCamera({6, 4, 6}, Quaternion::LookRotation(Vector3(0, 0, 1.2f) - Vector3(6, 4, 6)));
    AddRenderer(PrimitiveMeshes::Plane(60), ColorMaterial({0.8f, 0.8f, 0.8f, 1}));
    AddRenderer(PrimitiveMeshes::Box(), ColorMaterial({0.8f, 0.3f, 0.3f, 1}), {0, 0.5f, 0});
    // A wall turned almost edge-on to the sun: its lit face gets an eighth of the light.
    const Vector3 wallNormal(0.766f, 0, -0.643f);
    AddRenderer(PrimitiveMeshes::Box({0.2f, 2, 4}), ColorMaterial({0.3f, 0.5f, 0.8f, 1}), {-3, 1, 3})
        ->transform()
        ->SetRotation(Quaternion::LookRotation(Vector3::Cross(Vector3::up, wallNormal)));
    const Vector3 wallFace = Vector3(-3, 1, 3) + wallNormal * 0.1f;

    QualitySettings::SetQualityLevel(QualitySettings::Low);
    const Frame low = Capture(std::string("shadow_bias_Low_") + api);
    for (int level : {QualitySettings::Medium, QualitySettings::High}) {
        const std::string name = QualitySettings::names()[static_cast<size_t>(level)];
        SCOPED_TRACE(name);
        QualitySettings::SetQualityLevel(level);
        const Frame frame = Capture("shadow_bias_" + name + "_" + api);
        // High over Low: 1 where the shadows take no light.
        auto light = [&](const Vector3& screen, int dx = 0, int dy = 0) {
            const int x = static_cast<int>(screen.x) + dx, y = static_cast<int>(screen.y) + dy;
            return Luma(frame.At(x, y)) / std::max(Luma(low.At(x, y)), 1e-3f);
        };
        struct Lit {
            const char* what;
            Vector3 world;
        };
        for (const Lit& lit : {Lit{"open ground", {-2, 0, 2}}, Lit{"the box's top", {0.1f, 1, 0.1f}},
                               Lit{"the grazed wall", wallFace}, Lit{"the grazed wall's foot", wallFace + Vector3(0, -0.8f, 0)}}) {
            const Vector3 p = camera->WorldToScreenPoint(lit.world);
            float darkest = 1.0f;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) darkest = std::min(darkest, light(p, dx, dy));
            EXPECT_GT(darkest, 0.95f) << lit.what << " at (" << p.x << ", " << p.y << ")";
        }
        // The box's foot on the side away from the sun, 5 to 10 cm out from its faces.
        for (const Vector3& foot : {Vector3(0, 0, 0.56f), Vector3(0.2f, 0, 0.6f), Vector3(0.56f, 0, 0.2f), Vector3(0.6f, 0, -0.1f)})
            EXPECT_LT(light(camera->WorldToScreenPoint(foot)), 0.6f) << "shadowed at " << foot;
    }
}

INSTANTIATE_TEST_SUITE_P(BothApis, ShadowPixelsTest, ::testing::Values(GraphicsApi::OpenGL33, GraphicsApi::OpenGLES30),
                         [](const auto& info) { return info.param == GraphicsApi::OpenGL33 ? "gl33" : "gles30"; });

}  // namespace
}  // namespace Engine::Testing
