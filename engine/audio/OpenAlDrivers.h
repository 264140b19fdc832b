#pragma once
// OpenAL Soft reads its driver list and configuration once per process, at its first use. This
// sets them up for a mode before that happens, and refuses a later mode the process can no
// longer give (a capture after a real device opened, or the other way round).
#include <filesystem>
#include <string>

#include "engine/audio/AudioOptions.h"

namespace Engine {

// false with the reason in `error` when the mode is not available. For CaptureWave,
// `captureFile` is where the wave backend writes (one file for every capture of the process).
bool PrepareOpenAlDrivers(AudioMode mode, std::filesystem::path& captureFile, std::string& error);

}  // namespace Engine
