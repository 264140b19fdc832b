/*
 * Checks how rendering reports two failures: a window asked for without a display, and a shader
 * that does not compile. The first is tried through the query and through the install, and both
 * have to point to the headless option. The second expects one logged error and a usable program
 * in place of the broken one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlShaderSources.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

TEST(WindowTest, WithoutADisplayAWindowedStartSaysWhyAndSuggestsHeadless) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "this machine has a display";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may not survive the unsetenv below.
    const std::string saved = driver ? driver : "";
    // A driver chosen here, such as the offscreen one, could open a window even without a display.
    unsetenv("SDL_VIDEODRIVER");
    std::string why;
    EXPECT_FALSE(RenderSystem::CanOpenWindow(&why));
    EXPECT_THAT(why, HasSubstr("--headless"));
    Runtime runtime;
    try {
        RenderSystem::Install(runtime, RenderOptions{});
        ADD_FAILURE() << "a window opened without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("--headless"));
    }
    if (driver) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

TEST_F(RenderTest, ShaderThatDoesNotCompileLogsTheCompilerAndFallsBack) {
    if (!StartGl()) GTEST_SKIP() << skipReason_;
    std::vector<std::string> errors;
    const int listener = Debug::AddListener([&](const LogEntry& e) {
        if (e.type == LogType::Error) errors.push_back(e.message);
    });
    GlPrograms programs(false);
    const GlProgram& lit = programs.Get(ProgramKind::Lit);
    EXPECT_TRUE(programs.Build(ProgramKind::Lit, "lit", GlShaderSources::kLitVertex, GlShaderSources::kLitFragment));
    // Addresses tell which program Get hands out: the same object after a good build, another one
    // after the failed build below.
    EXPECT_EQ(&programs.Get(ProgramKind::Lit), &lit);
    EXPECT_FALSE(programs.Build(ProgramKind::Lit, "broken", GlShaderSources::kLitVertex, "void main() { undefined_call(); }"));
    Debug::RemoveListener(listener);
    // Has to stop the test on a wrong count, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("'broken' (fragment) does not compile: "));
    EXPECT_THAT(errors[0], HasSubstr("undefined_call")) << "the compiler's own message";
    EXPECT_NE(&programs.Get(ProgramKind::Lit), &lit);
    EXPECT_TRUE(programs.Get(ProgramKind::Lit).valid());
}

}  // namespace
}  // namespace Engine::Testing
