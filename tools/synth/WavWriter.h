#pragma once
#include <filesystem>

#include "tools/synth/Dsp.h"

namespace Synth {

// 16-bit PCM mono WAV; samples are clamped to [-1, 1]. false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Signal& samples, int rate);

}  // namespace Synth
