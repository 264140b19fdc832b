#include "engine/audio/OpenAlDrivers.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

namespace Engine {
namespace {
std::mutex g_mutex;
std::optional<AudioMode> g_chosen;

// The configuration and the wave backend's file live in a folder of this process, removed at exit.
struct CaptureFolder {
    std::filesystem::path path;
    ~CaptureFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
} g_captureFolder;

const char* Describe(AudioMode mode) { return mode == AudioMode::CaptureWave ? "wave capture" : "a sound device"; }

// Stereo 16-bit with plain pan-pot panning, so a captured file is easy to read and its channels
// say where a sound came from.
bool WriteCaptureConfig(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream conf(dir / "alsoft.conf");
    conf << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
            "stereo-mode = speakers\nstereo-encoding = panpot\nhrtf = false\n"
            "[wave]\nfile = " << (dir / "capture.wav").string() << "\n";
    if (!conf.flush()) {
        error = "could not write the OpenAL configuration in " + dir.string();
        return false;
    }
    return true;
}
}  // namespace

bool PrepareOpenAlDrivers(AudioMode mode, std::filesystem::path& captureFile, std::string& error) {
    std::lock_guard lock(g_mutex);
    if (g_chosen && *g_chosen != mode) {
        error = std::string("OpenAL was set up for ") + Describe(*g_chosen) +
                " earlier in this process and cannot switch to " + Describe(mode);
        return false;
    }
    if (!g_chosen && mode == AudioMode::CaptureWave) {
        const auto dir = std::filesystem::temp_directory_path() / ("ironhowl-audio-" + std::to_string(getpid()));
        g_captureFolder.path = dir;
        if (!WriteCaptureConfig(dir, error)) return false;
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    g_chosen = mode;
    if (mode == AudioMode::CaptureWave) captureFile = g_captureFolder.path / "capture.wav";
    return true;
}

}  // namespace Engine
