/*
 * Writes mono samples as a 44-byte WAV header, built field by field, followed by one 16-bit value
 * per sample.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace Synth {
namespace {
void Put(std::ofstream& out, uint32_t value, int bytes) {
    // Lowest byte first, as RIFF wants on every host: 0x1234 in two bytes goes out as 34 12.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const Signal& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The size leaves out the first 8 of the 44 header bytes.
    Put(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out << "data";
    Put(out, dataBytes, 4);
    for (float s : samples)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))), 2);
    // Flushing first brings buffered write errors into the result.
    return static_cast<bool>(out.flush());
}

}  // namespace Synth
