#include "app/Startup.h"

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#include "app/CommandLine.h"
#include "app/QuitSignals.h"
#include "app/Windowed.h"
#include "engine/automation/AutomationRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"

namespace Quarlow::Projects::Ironhowl::App {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

constexpr const char* kFirstScene = "Launcher";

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

void LoadFirstScene() {
    // The game's boot registers its scenes; until it does, the run keeps the empty start scene.
    if (SceneManager::CanLoad(kFirstScene)) SceneManager::LoadScene(kFirstScene);
    else Debug::Log(std::string("No game scenes are registered (no '") + kFirstScene + "' scene); running an empty scene");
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

int RunHeadless(const LaunchOptions& options) {
    InputSystem input;
    // Made first, so that scripts can expect every line of the start-up.
    std::unique_ptr<AutomationRunner> runner;
    if (!options.script.empty()) runner = std::make_unique<AutomationRunner>(&input);
    OpenLog();
    if (runner) {
        std::vector<std::string> errors = runner->LoadFile(options.script);
        for (const std::string& error : errors) Debug::LogError(error);
        if (!errors.empty()) return kUsageExitCode;
    }
    Debug::Log("Ironhowl " + Application::version() + " headless; data dir " +
               Application::persistentDataPath().string() + ", content " + Application::streamingAssetsPath().string());
    SeedRandom(options.seed);
    Prefs::Open(Application::persistentDataPath());

    int status = 0;
    {
        Runtime runtime(RuntimeOptions{.virtualClock = true});
        QuitSignals signals;
        runtime.AddSystem(&signals);
        if (runner) runtime.AddSystem(runner.get());  // before input: a step's input counts this frame
        runtime.AddSystem(&input);
        LoadFirstScene();
        status = RunFrames(runtime, options.seconds);
    }  // the world ends (and its objects save what they save) before the store closes
    Prefs::Close();
    Debug::Log("Quit with exit status " + std::to_string(status));
    return status;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    if (!options.headless) return RunWindowed(options);
    ConfigureApplication(options);
    int status = RunHeadless(options);
    Debug::CloseLogFile();
    return status;
}

}  // namespace Quarlow::Projects::Ironhowl::App
