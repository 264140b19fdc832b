// The parts under one root are drawn once per material with one shadow draw, and still show
// where they are when code moves them, and only what each camera's layers let it see.
#include "RenderTestSupport.h"

namespace Engine::Testing {
namespace {

// A root with `parts` boxes side by side along x; `materials` picks each one's material.
GameObject* Car(const std::vector<std::shared_ptr<Material>>& materials, const std::vector<int>& parts) {
    GameObject* root = GameObject::Create("car");
    for (size_t i = 0; i < parts.size(); ++i) {
        GameObject* part = AddRenderer(PrimitiveMeshes::Box(), materials[static_cast<size_t>(parts[i])]);
        part->transform()->SetParent(root->transform(), false);
        part->transform()->SetLocalPosition({static_cast<float>(i) * 1.5f - 1.5f, 0, 0});
    }
    return root;
}

TEST_F(RenderTest, PartsOfOneRootDrawOncePerMaterialAndCastOneShadow) {
    StartHeadless();
    AddSun({50, 30, 0}, LightShadows::Hard);
    AddCamera({0, 1, -8}, Quaternion::identity);
    Car({ColorMaterial(Color::red), ColorMaterial(Color::black)}, {0, 0, 1, 1});
    runtime_->RunFrame();
    const RenderStats& stats = render_->stats();
    EXPECT_EQ(stats.visibleRenderers, 4);
    EXPECT_EQ(stats.shadowCasterDraws, 1);
    EXPECT_EQ(stats.drawCalls, 4) << "the sky, one draw per material, one shadow draw";
    EXPECT_EQ(stats.triangles, 4 * 12 * 2) << "every box in view and in the shadow map";
}

TEST_F(RenderTest, AMemberOnALayerTheCameraHidesLeavesTheOthersDrawn) {
    StartHeadless();
    Camera* camera = AddCamera({0, 1, -8}, Quaternion::identity);
    camera->cullingMask = ~(1 << 3);
    GameObject* root = Car({ColorMaterial(Color::red)}, {0, 0, 0});
    root->transform()->GetChild(1)->gameObject()->SetLayer(3);
    runtime_->RunFrame();
    EXPECT_EQ(render_->stats().visibleRenderers, 2);
    EXPECT_EQ(render_->stats().culledRenderers, 1);
    EXPECT_EQ(render_->stats().triangles, 2 * 12);
}

TEST_F(RenderTest, APartMovedByCodeShowsWhereItIsWhileMovingAndAtRest) {
    if (!StartGl()) GTEST_SKIP() << skipReason_;
    Camera* camera = AddCamera({0, 0, -8}, Quaternion::identity);
    const auto green = ColorMaterial(Color::green, ShaderKind::Unlit);
    GameObject* root = Car({ColorMaterial(Color::red, ShaderKind::Unlit), green}, {0, 0, 1});
    Transform* moved = root->transform()->GetChild(2);
    const Vector3 from = moved->position(), to = from + Vector3(0, 2.5f, 0);
    runtime_->RunFrames(3);
    moved->SetLocalPosition(moved->localPosition() + Vector3(0, 2.5f, 0));
    for (const char* when : {"batch_part_moving", "batch_part_at_rest"}) {
        SCOPED_TRACE(when);
        const Frame frame = Capture(when);
        const Color there = frame.At(camera->WorldToScreenPoint(to)), before = frame.At(camera->WorldToScreenPoint(from));
        EXPECT_GT(there.g, 0.9f) << "the part shows where it was moved";
        EXPECT_LT(there.r, 0.1f);
        EXPECT_FALSE(before.g > 0.9f && before.r < 0.1f && before.b < 0.1f) << "and no longer where it was";
        runtime_->RunFrames(60);  // long enough at rest to be merged with the rest again
    }
}

}  // namespace
}  // namespace Engine::Testing
