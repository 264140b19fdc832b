// The null backend shows nothing, so nothing is built for drawing while the game runs; what the
// game reads (particles, statistics when asked) stays as the GL backend would have it.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ParticleSystem.h"

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, HeadlessFramesReadNoMeshUntilStatisticsAreAskedFor) {
    StartHeadless();
    AddCamera({0, 0, -5}, Quaternion::identity);
    auto* box = AddRenderer(PrimitiveMeshes::Box(), ColorMaterial(Color::red))->GetComponent<MeshRenderer>();
    int reads = 0;
    box->willReadMesh = [&] { ++reads; };
    auto* smoke = GameObject::Create("smoke")->AddComponent<ParticleSystem>();
    smoke->rateOverTime = 30.0f;
    smoke->startLifetime = 10.0f;

    runtime_->RunFrames(30);
    EXPECT_EQ(reads, 0) << "a frame was built for nobody";
    EXPECT_NEAR(smoke->particleCount(), 15, 1) << "half a second of smoke all the same";

    const RenderStats& stats = render_->stats();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.visibleRenderers, 1);
    EXPECT_EQ(stats.particles, smoke->particleCount()) << "the smoke's box puts it in view";
}

}  // namespace
}  // namespace Engine::Testing
