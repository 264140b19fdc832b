/*
 * Checks that render settings follow the loaded scene, that each quality level yields its own
 * figures, and that window sizes are parsed strictly. The scene test needs a headless runtime: it
 * loads a scene by name, runs a frame and then reads the active settings. The other two walk
 * tables of cases through static settings and a parser, without a runtime.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/RenderOptions.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Scene.h"

namespace Engine::Testing {
namespace {

class SettingsTest : public RenderTest {};

TEST_F(SettingsTest, RenderSettingsBelongToTheirScene) {
    StartHeadless();
    SceneManager::RegisterScene("foggy", [](Scene&) {
        RenderSettings::Get().fog = true;
        RenderSettings::Get().fogColor = Color::gray;  // the same settings object while building
    });
    // Sets nothing on purpose: fog seen after loading this scene could only be left over from the
    // foggy one.
    SceneManager::RegisterScene("clear", [](Scene&) {});
    SceneManager::LoadScene("foggy");
    runtime_->RunFrame();
    EXPECT_TRUE(RenderSettings::Active().fog);
    EXPECT_EQ(RenderSettings::Active().fogColor, Color::gray);
    SceneManager::LoadScene("clear");
    runtime_->RunFrame();
    EXPECT_FALSE(RenderSettings::Active().fog) << "a new scene starts from the defaults";
}

TEST(QualityTest, LevelsSetShadowsLightsAndParticles) {
    struct Case {
        int level;
        ShadowQuality shadows;
        int resolution, cascades, pixelLights;
        float particles;
    };
    for (const Case c : {Case{QualitySettings::Low, ShadowQuality::Disable, 0, 0, 1, 0.5f},
                         Case{QualitySettings::Medium, ShadowQuality::HardOnly, 1024, 1, 4, 1.0f},
                         Case{QualitySettings::High, ShadowQuality::All, 2048, 2, 8, 1.0f}}) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(QualitySettings::shadows(), c.shadows);
        EXPECT_EQ(QualitySettings::shadowResolution(), c.resolution);
        EXPECT_EQ(QualitySettings::shadowCascades(), c.cascades);
        EXPECT_EQ(QualitySettings::pixelLightCount(), c.pixelLights);
        EXPECT_EQ(QualitySettings::particleScale(), c.particles);
    }
    // A level past the end is clamped to the highest one. The level is static, so it stays at High
    // after this test.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::High);
}

TEST(WindowSizeTest, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        std::optional<WindowSize> size;
    };
    // Either case of the x is accepted, but a missing part, a zero, a sign, a stray letter or an
    // oversized number rejects the whole text. "12a0x720" must not be read as 12.
    for (const Case& c : {Case{"1280x720", WindowSize{1280, 720}}, Case{"640X480", WindowSize{640, 480}},
                          Case{"1280", std::nullopt}, Case{"0x720", std::nullopt}, Case{"12a0x720", std::nullopt},
                          Case{"1280x", std::nullopt}, Case{"-5x5", std::nullopt}, Case{"99999x5", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        const auto got = ParseWindowSize(c.text);
        // Stops on a mismatch, so that below a parsed size guarantees an expected size to compare
        // with.
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (got) {
            EXPECT_EQ(got->width, c.size->width);
            EXPECT_EQ(got->height, c.size->height);
        }
    }
}

}  // namespace
}  // namespace Engine::Testing
