#pragma once
#include <filesystem>

namespace Engine {

enum class AudioMode {
    Device,       // the default sound device; silent (logged once) when none opens
    Silent,       // no device at all: headless runs
    CaptureWave,  // OpenAL Soft's wave backend: the mix is written to wavePath
};

struct AudioOptions {
    AudioMode mode = AudioMode::Device;
    // CaptureWave: the WAV file that holds the mix once the audio system has shut down.
    std::filesystem::path wavePath;
    // Voices sounding at once; phones manage about 32. Further sounds keep time silently.
    int voiceLimit = 32;
};

}  // namespace Engine
