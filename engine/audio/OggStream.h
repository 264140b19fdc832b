#pragma once
// Checks of an Ogg Vorbis file's structure made before the decoder sees it: stb_vorbis trusts
// some lengths it reads (the comment header's), so those are verified against the bytes first.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine {

// What is wrong with the file, or nothing: whole pages only, the last one ending the stream,
// and a comment header whose lengths fit inside it.
std::optional<std::string> CheckOggStream(std::span<const uint8_t> bytes);

}  // namespace Engine
