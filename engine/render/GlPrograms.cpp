/*
 * Builds the fallback before the named programs, so that a usable program exists for whatever
 * fails afterwards. Get makes the choice between the two on each call.
 */
#include "engine/render/GlPrograms.h"

#include <stdexcept>

#include "engine/render/GlShaderSources.h"

namespace Engine {

GlPrograms::GlPrograms(bool gles) : gles_(gles) {
    using namespace GlShaderSources;
    if (!fallback_.Build("fallback", kFallbackVertex, kFallbackFragment, gles_))
        throw std::runtime_error("the GL driver cannot build even the simplest shader (see the log)");
    // The results are ignored on purpose: a kind that failed stays invalid, and Get answers with
    // the fallback.
    Build(ProgramKind::Lit, "lit", kLitVertex, kLitFragment);
    Build(ProgramKind::Unlit, "unlit", kUnlitVertex, kUnlitFragment);
    Build(ProgramKind::Depth, "shadow depth", kDepthVertex, kDepthFragment);
    Build(ProgramKind::Sky, "sky", kSkyVertex, kSkyFragment);
    Build(ProgramKind::Overlay, "overlay", kOverlayVertex, kOverlayFragment);
    Build(ProgramKind::Probe, "flare probe", kProbeVertex, kProbeFragment);
}

const GlProgram& GlPrograms::Get(ProgramKind kind) const {
    const GlProgram& program = programs_[static_cast<size_t>(kind)];
    return program.valid() ? program : fallback_;
}

// Rebuilding drops the old program first, so a failed rebuild falls back to flat colour, not to
// the previous shader.
bool GlPrograms::Build(ProgramKind kind, const char* name, const char* vertexSource, const char* fragmentSource) {
    return programs_[static_cast<size_t>(kind)].Build(name, vertexSource, fragmentSource, gles_);
}

}  // namespace Engine
