#pragma once
// Application and screen services: identity, paths, quitting, background and sleep behaviour.
#include <filesystem>
#include <string>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

struct ApplicationInfo {
    std::string identifier = "com.quarlow.ironhowl";
    std::string productName = "Ironhowl";
    std::string version = "0.1.0";
    std::filesystem::path persistentDataPath;  // preferences, logs, analytics
    std::filesystem::path streamingAssetsPath;  // content bundles and built-in resources
    bool developmentBuild = false;
    bool headless = true;
    bool touch = false;  // phone controls (a phone, or --touch on a desktop)
};

class Application {
public:
    static void Configure(ApplicationInfo info);
    static const ApplicationInfo& Info();

    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    // True on a phone and with --touch on a desktop: the game shows its phone controls.
    static bool isMobilePlatform() { return Info().touch; }
    static bool isEditor() { return false; }
    static bool isPlaying() { return true; }
    static bool isHeadless() { return Info().headless; }
    static const std::string& identifier() { return Info().identifier; }
    static const std::string& version() { return Info().version; }
    static const std::filesystem::path& persistentDataPath() { return Info().persistentDataPath; }
    static const std::filesystem::path& streamingAssetsPath() { return Info().streamingAssetsPath; }
    static bool isDevelopmentBuild() { return Info().developmentBuild; }
    // Stable per machine and application; never the raw machine id.
    static std::string deviceUniqueIdentifier();

    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static int ExitCode();
    static void ResetQuit();

    static bool runInBackground();
    static void SetRunInBackground(bool value);
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    // Drawable size in pixels; the renderer sets it (1280×720 until then, and headless).
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static int sleepTimeout();
    // Keeps the desktop's screen saver off while NeverSleep is set (windowed runs).
    static void SetSleepTimeout(int value);
};

}  // namespace Engine
