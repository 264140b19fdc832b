#pragma once
// The built-in programs. One that fails to build logs the compiler's message and is replaced by
// the flat-colour fallback, so a driver's quirk costs looks, not the frame.
#include <array>

#include "engine/render/GlProgram.h"

namespace Engine {

enum class ProgramKind { Lit, Unlit, Depth, Sky, Overlay, Probe, Count };

class GlPrograms {
public:
    // Throws std::runtime_error when not even the fallback builds (then nothing could draw).
    explicit GlPrograms(bool gles);

    const GlProgram& Get(ProgramKind kind) const;
    // (Re)builds one kind from these sources; false when it fell back.
    bool Build(ProgramKind kind, const char* name, const char* vertexSource, const char* fragmentSource);

private:
    bool gles_;
    GlProgram fallback_;
    std::array<GlProgram, static_cast<size_t>(ProgramKind::Count)> programs_;
};

}  // namespace Engine
