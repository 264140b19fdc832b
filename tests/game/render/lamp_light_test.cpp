// A car's head lamp is a spot light; lit per vertex (Low quality lights all but one light so) it
// still lights only inside its cone, not the ground behind the car.
#include "tests/engine/render/RenderTestSupport.h"

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, SpotLightLitPerVertexKeepsToItsCone) {
    if (!StartGl()) GTEST_SKIP() << skipReason_;
    QualitySettings::SetQualityLevel(QualitySettings::Low);
    AddRenderer(PrimitiveMeshes::Plane(40.0f, 40), ColorMaterial(Color::white));
    AddSun({60, 0, 0})->intensity = 0.2f;
    GameObject* lamp = GameObject::Create("lamp");
    lamp->transform()->SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(15, 0, 0));
    Light* spot = lamp->AddComponent<Light>();
    spot->type = LightType::Spot;
    spot->renderMode = LightRenderMode::ForceVertex;
    spot->intensity = 2.0f;
    spot->range = 15.0f;
    spot->spotAngle = 60.0f;
    Camera* camera = AddCamera({0, 15, 0}, Quaternion::Euler(90, 0, 0));
    const Frame frame = Capture("spot_per_vertex");
    const float ahead = frame.At(camera->WorldToScreenPoint({0, 0, 4})).r;
    const float behind = frame.At(camera->WorldToScreenPoint({0, 0, -4})).r;
    const float far = frame.At(camera->WorldToScreenPoint({0, 0, -6.5f})).r;
    EXPECT_GT(ahead, behind + 0.2f) << "lit ahead of the lamp";
    EXPECT_NEAR(behind, far, 0.03f) << "the ground behind the lamp has the sun's light only";
}

}  // namespace
}  // namespace Engine::Testing
