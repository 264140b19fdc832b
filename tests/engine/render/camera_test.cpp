// Camera maths and culling, in the null backend (which counts draws the way the GL backend does)
// and in the GL backend where both must agree.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace Engine::Testing {
namespace {

class CameraTest : public RenderTest, public ::testing::WithParamInterface<RenderBackendKind> {
protected:
    // GTEST_SKIP returns from this helper alone, not from the test that called it. Callers
    // therefore check IsSkipped() right after Start(), or they would go on without a running
    // backend.
    void Start() {
        if (GetParam() == RenderBackendKind::Null) StartHeadless();
        else if (!StartGl()) GTEST_SKIP() << skipReason_;
    }
};

TEST_P(CameraTest, PointStraightAheadIsTheScreenCentreAndBack) {
    Start();
    if (IsSkipped()) return;
    Camera* camera = AddCamera({1, 2, 3}, Quaternion::Euler(10, 20, 0));
    const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * 10.0f;
    const Vector3 screen = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, kWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(screen.y, kHeight / 2.0f, 1e-3f);
    // z is the distance along the camera's forward axis in world units, not a normalised depth, so
    // it can be passed back to ScreenToWorldPoint.
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    // Any screen point at a depth maps back onto itself.
    const Vector3 corner{20, 200, 7};
    const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(corner));
    EXPECT_NEAR(back.x, corner.x, 1e-2f);
    EXPECT_NEAR(back.y, corner.y, 1e-2f);
    EXPECT_NEAR(back.z, corner.z, 1e-4f);
    const Ray ray = camera->ScreenPointToRay({kWidth / 2.0f, kHeight / 2.0f, 0});
    EXPECT_NEAR(Vector3::Angle(ray.direction, camera->transform()->forward()), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Backends, CameraTest, ::testing::Values(RenderBackendKind::Null, RenderBackendKind::OpenGL));

TEST_F(RenderTest, ViewportRectScalesScreenPoints) {
    StartHeadless();
    Camera* radar = AddCamera(Vector3::zero, Quaternion::identity);
    radar->rect = {0.75f, 0.5f, 0.25f, 0.5f};
    // The rect is a fraction of the 320 x 240 screen: 0.75 * 320 = 240 and 0.5 * 240 = 120 for the
    // corner, then 80 x 120 for the size. The centre below is 240 + 40 and 120 + 60.
    EXPECT_EQ(radar->pixelRect(), Rect(240, 120, 80, 120));
    const Vector3 centre = radar->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 280.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 180.0f, 1e-3f);
    // A point behind the camera mirrors, as chase-camera arrows expect.
    EXPECT_LT(radar->WorldToViewportPoint({1, 0, -5}).x, 0.5f);
    EXPECT_GT(radar->WorldToViewportPoint({1, 0, 5}).x, 0.5f);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    StartHeadless();
    EXPECT_EQ(Camera::main(), nullptr);
    // Created before the tagged cameras, so picking simply the oldest camera would fail the next
    // check.
    Camera* other = AddCamera(Vector3::zero, Quaternion::identity, "Untagged");
    Camera* first = AddCamera(Vector3::zero, Quaternion::identity);
    Camera* second = AddCamera(Vector3::zero, Quaternion::identity);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object must drop the camera just as disabling the component did above. Of
    // three cameras, the untagged one is left in the list, yet it never becomes main.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras().front(), other);
}

TEST_F(RenderTest, RenderersOutsideTheViewOrLayersAreCulledAndNotCounted) {
    StartHeadless();
    Camera* camera = AddCamera({0, 0, -5}, Quaternion::identity);
    // Clears bit 3 alone, the layer the last box below is put on.
    camera->cullingMask = ~(1 << 3);
    auto box = PrimitiveMeshes::Box();  // 12 triangles
    AddRenderer(box, ColorMaterial(Color::red));                    // in view
    AddRenderer(box, ColorMaterial(Color::red), {0, 0, -20});        // behind the camera
    AddRenderer(box, ColorMaterial(Color::red), {200, 0, 0});        // far to the side
    AddRenderer(box, ColorMaterial(Color::red), Vector3::zero, 3);   // on a hidden layer
    runtime_->RunFrame();
    const RenderStats& stats = render_->stats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.visibleRenderers, 1);
    EXPECT_EQ(stats.culledRenderers, 3);
    EXPECT_EQ(stats.drawCalls, 2) << "the box and the sky";
    // The sky adds a draw call but no triangles, so the total is the 12 of the one visible box.
    EXPECT_EQ(stats.triangles, 12);
}

}  // namespace
}  // namespace Engine::Testing
