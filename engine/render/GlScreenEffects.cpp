/*
 * Draws the sky, lens flares and motion blur of a camera, and keeps the GL objects that must
 * outlive a frame: a visibility query per flare and a copy of the last picture per camera. Both
 * kinds are stamped with the current frame number when used, and EndFrame deletes those without
 * that stamp. The drawing methods change depth, blend and cull state without restoring it, so
 * whatever draws next must set its own.
 */
#include "engine/render/GlScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/render/BuiltinAssets.h"
#include "engine/render/GlPrograms.h"
#include "engine/render/GlResources.h"

namespace Engine {

GlScreenEffects::GlScreenEffects(const GlPrograms& programs, GlResources& resources, bool gles)
    : programs_(programs), resources_(resources) {
    // Core profiles draw only with a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &emptyVao_);
    // Desktop GL takes point sizes from the shader only when asked; ES always does.
    if (!gles) glEnable(GL_PROGRAM_POINT_SIZE);
}

GlScreenEffects::~GlScreenEffects() {
    glDeleteVertexArrays(1, &emptyVao_);
    for (auto& [id, q] : queries_) glDeleteQueries(1, &q.id);
    for (auto& [id, h] : histories_) glDeleteTextures(1, &h.texture);
}

void GlScreenEffects::DrawSky(const CameraFrame& frame) {
    const GlProgram& program = programs_.Get(ProgramKind::Sky);
    program.Use();
    program.Set(Uniform::InverseViewProjection, frame.viewProjection.inverse());
    program.Set(Uniform::CameraPosition, frame.position);
    const Sky& sky = frame.sky.sky;
    program.SetRgb(Uniform::SkyZenith, sky.zenithColor);
    program.SetRgb(Uniform::SkyHorizon, sky.horizonColor);
    program.SetRgb(Uniform::SkyGround, sky.groundColor);
    program.SetRgb(Uniform::SunColor, sky.sunColor);
    const bool sun = frame.sky.hasSun && sky.sunSize > 0.0f;
    const Vector3 d = frame.sky.sunDirection.normalized();
    // The sun's size is passed as a cosine, so 60 degrees becomes 0.5. Without a sun the value is
    // 2, which no cosine can reach.
    program.Set(Uniform::Sun, Vector4(d.x, d.y, d.z, sun ? std::cos(sky.sunSize * Mathf::Deg2Rad) : 2.0f));
    program.Set(Uniform::Exposure, sky.exposure);
    const FogFrame& fog = frame.fog;
    program.Set(Uniform::Fog, Vector4(fog.enabled ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f));
    program.SetRgba(Uniform::FogColor, fog.color);
    // With depth test, depth writes and blending off, the sky replaces each pixel it covers and
    // leaves the depth buffer as it was. Geometry drawn earlier would be painted over.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // No attributes are bound, so the vertex shader has to produce the three positions itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// A flare without a query yet counts as visible.
bool GlScreenEffects::FlareVisible(uint64_t flareId) const {
    auto it = queries_.find(flareId);
    return it == queries_.end() || it->second.visible;
}

void GlScreenEffects::DrawFlares(const CameraFrame& frame) {
    if (frame.flares.empty()) return;
    // Probes: depth-tested points, no colour, inside a query each.
    const GlProgram& probe = programs_.Get(ProgramKind::Probe);
    probe.Use();
    probe.Set(Uniform::ViewProjection, frame.viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glBindVertexArray(emptyVao_);
    for (const FlareFrame& flare : frame.flares) {
        Query& q = queries_[flare.id];
        q.lastFrame = frame_;
        if (!q.id) glGenQueries(1, &q.id);
        // Results are collected on a later call than the one that issued the probe, so visibility
        // lags behind the picture. Asking for a result that is not ready would stall the CPU; such
        // a flare keeps its last answer and issues no new probe this time.
        if (q.pending) {
            GLuint ready = 0;
            glGetQueryObjectuiv(q.id, GL_QUERY_RESULT_AVAILABLE, &ready);
            if (!ready) continue;
            GLuint passed = 0;
            glGetQueryObjectuiv(q.id, GL_QUERY_RESULT, &passed);
            q.visible = passed != 0;
            q.pending = false;
        }
        probe.Set(Uniform::Probe, flare.probeWorld);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, q.id);
        glDrawArrays(GL_POINTS, 0, 1);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        q.pending = true;
    }
    // The colour mask applies to all later drawing, so it must be back on before the sprites.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    scratch_.clear();
    for (const FlareFrame& flare : frame.flares)
        for (const FlareSprite& s : flare.sprites) {
            const Vector2 c = s.centerNdc, h = s.halfSizeNdc;
            const Color32 color(s.color);
            // Corners follow the order GlQuadStream expects. A centre of (0.5, 0) with half size
            // (0.25, 0.25) spans x from 0.25 to 0.75 and y from -0.25 to 0.25.
            scratch_.push_back({{c.x - h.x, c.y - h.y, 0}, {0, 0}, color});
            scratch_.push_back({{c.x - h.x, c.y + h.y, 0}, {0, 1}, color});
            scratch_.push_back({{c.x + h.x, c.y + h.y, 0}, {1, 1}, color});
            scratch_.push_back({{c.x + h.x, c.y - h.y, 0}, {1, 0}, color});
        }
    if (scratch_.empty()) return;
    glEnable(GL_BLEND);
    // Additive blending: sprites only brighten the picture, so they need no sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawOverlay(scratch_, *BuiltinAssets::SoftDisc());
}

// Blending is left to the caller, which must set it beforehand. The quads are taken as they are,
// four vertices each and already in the overlay's coordinates.
void GlScreenEffects::DrawOverlay(const std::vector<ParticleVertex>& quads, const Texture& texture) {
    const GlProgram& program = programs_.Get(ProgramKind::Overlay);
    program.Use();
    program.Set(Uniform::MainTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    resources_.BindTexture(texture);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    overlay_.Upload(quads);
    overlay_.Draw(0, static_cast<int>(quads.size()));
}

void GlScreenEffects::ApplyMotionBlur(const CameraFrame& frame) {
    if (frame.motionBlur <= 0.0f) return;  // an unused history is freed at the end of the frame
    // Keyed by camera, so that cameras do not blend each other's pictures.
    History& h = histories_[frame.cameraId];
    h.lastFrame = frame_;
    const int w = frame.viewportWidth, hgt = frame.viewportHeight;
    if (!h.texture) glGenTextures(1, &h.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, h.texture);
    if (h.width != w || h.height != hgt) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, hgt, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // New storage holds undefined pixels, so the history is not drawn until the copy below has
        // filled it.
        h.width = w, h.height = hgt, h.valid = false;
    }
    if (h.valid) {
        const GlProgram& program = programs_.Get(ProgramKind::Overlay);
        program.Use();
        program.Set(Uniform::MainTexture, 0);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The blur strength becomes the alpha of a quad over the whole viewport, which lays the
        // previous picture over the new one.
        const Color32 color(Color::white.WithAlpha(frame.motionBlur));
        scratch_ = {{{-1, -1, 0}, {0, 0}, color}, {{-1, 1, 0}, {0, 1}, color},
                    {{1, 1, 0}, {1, 1}, color},   {{1, -1, 0}, {1, 0}, color}};
        overlay_.Upload(scratch_);
        overlay_.Draw(0, 4);
        glBindTexture(GL_TEXTURE_2D, h.texture);
    }
    // The copy is taken after the blend, so it carries older frames along with it: at a strength
    // of 0.5 a picture weighs 0.5 now, 0.25 in the next frame and 0.125 in the one after. It reads
    // from the frame buffer bound for reading, which must be the one the camera drew into.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.viewportX, frame.viewportY, w, hgt);
    h.valid = true;
}

// Call once a frame, after the last camera. Called between two cameras, it would delete the
// history and queries of the one not drawn yet.
void GlScreenEffects::EndFrame() {
    for (auto it = queries_.begin(); it != queries_.end();) {
        if (it->second.lastFrame == frame_) {
            ++it;
            continue;
        }
        glDeleteQueries(1, &it->second.id);
        // Erasing returns the next entry, so the iterator is not advanced separately.
        it = queries_.erase(it);
    }
    for (auto it = histories_.begin(); it != histories_.end();) {
        if (it->second.lastFrame == frame_) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = histories_.erase(it);
    }
    // From here on the kept entries count as stale until a draw stamps them again.
    ++frame_;
}

}  // namespace Engine
