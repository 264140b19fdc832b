#include "app/Startup.h"

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "app/MatchLaunch.h"
#include "app/Windowed.h"
#include "engine/automation/AutomationRunner.h"
#include "engine/automation/UiSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/Backend.h"
#include "game/cameras/CameraSteps.h"
#include "game/devtools/DevSteps.h"
#include "game/match/AudioSteps.h"
#include "game/match/MatchSteps.h"
#include "game/vehicle/DriverSteps.h"

namespace Quarlow::Projects::Ironhowl::App {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

fs::path Absolute(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

void ConfigureApplication(const LaunchOptions& options) {
    ApplicationInfo info;
    info.identifier = "com.quarlow.ironhowl";
    info.version = IRONHOWL_VERSION;
    info.persistentDataPath = Absolute(options.dataDir);
    info.streamingAssetsPath = Absolute(options.contentDir);
    info.developmentBuild = IRONHOWL_DEVELOPMENT_BUILD;
    info.headless = options.headless;
    info.touch = options.touch;
    Application::Configure(std::move(info));
}

// The log file lives in the data dir; a dir we cannot create leaves logging on stderr only.
void OpenLog() {
    const fs::path& dir = Application::persistentDataPath();
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        Debug::LogWarning("Cannot create the data dir " + dir.string() + " (" + error.message() +
                          "); nothing is saved this run");
        return;
    }
    Debug::OpenLogFile((dir / "ironhowl.log").string());
}

// Without --seed a fresh seed is drawn and logged, so any run can be repeated.
void SeedRandom(const std::optional<std::uint32_t>& seed) {
    std::uint32_t value = seed ? *seed : std::random_device{}();
    Random::InitState(value);
    Debug::Log("Random seed " + std::to_string(value) +
               (seed ? "" : " (repeat this run with --seed " + std::to_string(value) + ")"));
}

int RunFrames(Runtime& runtime, const std::optional<double>& seconds) {
    if (!seconds) return runtime.Run();
    runtime.RunSeconds(*seconds);
    if (!Application::IsQuitRequested()) {
        std::ostringstream text;
        text << "--seconds " << *seconds << " elapsed; quitting";
        Debug::Log(text.str());
        Application::Quit(0);
    }
    return Application::ExitCode();
}

}  // namespace

int RunSession(const LaunchOptions& options, const GameRuntimeOptions& engine) {
    InputSystem input;
    // Made first, so that scripts can expect every line of the start-up.
    std::unique_ptr<AutomationRunner> runner;
    if (!options.script.empty()) runner = std::make_unique<AutomationRunner>(&input);
    OpenLog();
    if (runner) {
        RegisterUiSteps();
        Match::RegisterMatchSteps();
        Match::RegisterAudioSteps();
        Cameras::RegisterCameraSteps();
        Vehicle::RegisterDriverSteps();
        DevTools::RegisterDevSteps();
        std::vector<std::string> errors = runner->LoadFile(options.script);
        for (const std::string& error : errors) Debug::LogError(error);
        if (!errors.empty()) return kUsageExitCode;
    }
    Debug::Log("Ironhowl " + Application::version() + (options.headless ? " headless" : " windowed") + "; data dir " +
               Application::persistentDataPath().string() + ", content " + Application::streamingAssetsPath().string());
    SeedRandom(options.seed);
    Prefs::Open(Application::persistentDataPath());

    int status = 1;
    std::unique_ptr<GameRuntime> game;
    try {
        game = std::make_unique<GameRuntime>(input, runner.get(), engine);
    } catch (const std::runtime_error& error) {  // the window or its GL context could not be made
        Debug::LogError(std::string("ironhowl: ") + error.what());
    }
    if (game) {
        PrepareGame();
        ApplyQualityOption(options.quality);
        LoadFirstScene();
        InstallMatchOptions(options);
        status = RunFrames(game->runtime(), options.seconds);
        // A back-end check answers on the SDK's worker: let it land while the main-thread
        // dispatcher it posts to still exists.
        Backend::App::WaitForChecks();
        ReleaseContent();
        game.reset();  // the world ends (and its objects save what they save) before the store closes
    }
    Prefs::Close();
    Debug::Log("Quit with exit status " + std::to_string(status));
    return status;
}

int RunGame(const LaunchOptions& options) {
    ConfigureApplication(options);
    int status = options.headless ? RunSession(options, {}) : RunWindowed(options);
    Debug::CloseLogFile();
    return status;
}

}  // namespace Quarlow::Projects::Ironhowl::App
