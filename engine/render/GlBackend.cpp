/*
 * Draws resolved camera frames with OpenGL into an own colour and depth surface, which is then
 * copied to the window or read back. A frame runs BeginFrame, RenderCamera per camera,
 * FinishCameras, then Present. Within a camera the order is shadow maps, clear or sky, opaque
 * draws, blended draws, flares and motion blur. Bind drops redundant state changes: a local
 * MaterialState remembers the last program, material and texture, while a camera serial number
 * tells which programs already hold the current camera's uniforms.
 */
#include "engine/render/GlBackend.h"

#include <set>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// The mode travels as a float because it shares one vector with start, end and density. Disabled
// fog gives 0 whatever its mode says, so a disabled Exponential fog sends 0 and an enabled one 2.
float FogModeCode(const FogFrame& fog) {
    if (!fog.enabled) return 0.0f;
    switch (fog.mode) {
        case FogMode::Linear: return 1.0f;
        case FogMode::Exponential: return 2.0f;
        case FogMode::ExponentialSquared: return 3.0f;
    }
    return 0.0f;
}

// DrawItems asks this again to decide whether an item needs a normal matrix and lights, so both
// places must agree on what counts as lit.
ProgramKind ProgramFor(const Material& material) {
    return material.shaderKind == ShaderKind::Lit || material.shaderKind == ShaderKind::Transparent ? ProgramKind::Lit
                                                                                                    : ProgramKind::Unlit;
}

}  // namespace

// What the previous draw left bound, compared by address. Null means unknown, which forces the
// first item of a list to set everything.
struct GlBackend::MaterialState {
    const GlProgram* program = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr;
};

GlBackend::GlBackend(const RenderOptions& options) : window_(options) {
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    // epoxy packs the version as major times ten plus minor, so 3.3 arrives as 33. Desktop GL and
    // ES have different minimums, matching the two GLSL versions in glslVersionLine.
    if (desktop ? version < 33 : version < 30)
        throw std::runtime_error("the GL context is version " + std::to_string(version / 10) + "." +
                                 std::to_string(version % 10) + "; the renderer needs OpenGL 3.3 or OpenGL ES 3.0");
    programs_ = std::make_unique<GlPrograms>(window_.gles());
    resources_ = std::make_unique<GlResources>();
    shadowMap_ = std::make_unique<GlShadowMap>();
    particles_ = std::make_unique<GlQuadStream>();
    // Needs the programs and resources built above, since it is handed both by dereferencing their
    // pointers.
    effects_ = std::make_unique<GlScreenEffects>(*programs_, *resources_, window_.gles());
    ResizeSurface();
}

// The body runs before the members are destroyed, so window_ still exists for these calls. GL
// ignores a zero name.
GlBackend::~GlBackend() {
    glDeleteFramebuffers(1, &surface_);
    glDeleteTextures(1, &surfaceColor_);
    glDeleteRenderbuffers(1, &surfaceDepth_);
}

void GlBackend::PumpEvents(const std::function<void(const SDL_Event&)>& sink) { window_.PumpEvents(sink); }

void GlBackend::ResizeSurface() {
    // A window can report a zero size; at least one pixel per side keeps the attachments valid and
    // the frame buffer complete.
    const int w = std::max(window_.width(), 1), h = std::max(window_.height(), 1);
    if (surface_ && w == surfaceWidth_ && h == surfaceHeight_) return;
    // The names are created once; a later size change only gives the same texture and renderbuffer
    // new storage.
    if (!surface_) {
        glGenFramebuffers(1, &surface_);
        glGenTextures(1, &surfaceColor_);
        glGenRenderbuffers(1, &surfaceDepth_);
    }
    surfaceWidth_ = w, surfaceHeight_ = h;
    glBindTexture(GL_TEXTURE_2D, surfaceColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, surfaceDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, surface_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surfaceColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surfaceDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the GL driver cannot render into a " + std::to_string(w) + "x" + std::to_string(h) +
                                 " RGBA8 frame buffer");
}

void GlBackend::BeginFrame() {
    ResizeSurface();
    resources_->Collect();
    glBindFramebuffer(GL_FRAMEBUFFER, surface_);
    glViewport(0, 0, surfaceWidth_, surfaceHeight_);
    // Clearing obeys the scissor box and the write masks, so state left by earlier drawing could
    // otherwise keep old pixels or depth.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Without any camera the frame is black, not last frame's picture.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Uploads what stays the same for all draws of one camera. Bind calls it after Use(), the first
// time a program is needed for that camera.
void GlBackend::SetCameraUniforms(const GlProgram& program, const CameraFrame& frame) {
    program.Set(Uniform::ViewProjection, frame.viewProjection);
    program.Set(Uniform::CameraPosition, frame.position);
    program.SetRgb(Uniform::Ambient, frame.ambient);
    program.Set(Uniform::Fog, Vector4(FogModeCode(frame.fog), frame.fog.start, frame.fog.end, frame.fog.density));
    program.SetRgba(Uniform::FogColor, frame.fog.color);
    // These are texture unit numbers: Bind puts the item's texture on unit 0 and RenderCamera puts
    // the shadow array on unit 1.
    program.Set(Uniform::MainTexture, 0);
    program.Set(Uniform::ShadowMap, 1);
    const ShadowFrame& s = frame.shadow;
    Matrix4x4 sampling[kMaxShadowCascades];
    // Each cascade holds other data beside its matrix, so the matrices are gathered into one
    // contiguous array for upload. All slots are sent; the cascade count in ShadowParams tells how
    // many are in use.
    for (int i = 0; i < kMaxShadowCascades; ++i) sampling[i] = s.cascades[static_cast<size_t>(i)].sampling;
    program.SetArray(Uniform::ShadowMatrix, sampling, kMaxShadowCascades);
    // The third value is the size of one texel in map coordinates: a resolution of 2048 gives
    // about 0.00049, and 0 gives 0 instead of a division by zero.
    program.Set(Uniform::ShadowParams, Vector4(s.strength, s.soft ? 1.0f : 0.0f,
                                               s.resolution > 0 ? 1.0f / static_cast<float>(s.resolution) : 0.0f,
                                               static_cast<float>(s.cascadeCount)));
    program.Set(Uniform::ShadowCascades, Vector4(s.cascades[0].texelWorldSize, s.cascades[1].texelWorldSize, s.blendStart,
                                                 s.distance));
    programSerials_[&program] = cameraSerial_;
}

const GlProgram& GlBackend::Bind(const DrawItem& item, const CameraFrame& frame, MaterialState& state) {
    const GlProgram& program = programs_->Get(ProgramFor(*item.material));
    if (&program != state.program) {
        program.Use();
        state.program = &program;
        // Uniform values belong to a program, so the new one needs the material again even if it
        // is unchanged. The texture is not reset, because its unit binding is shared by all
        // programs.
        state.material = nullptr;
        if (programSerials_[&program] != cameraSerial_) SetCameraUniforms(program, frame);
    }
    if (item.material != state.material) {
        const Material& m = *item.material;
        program.SetRgba(Uniform::Color, m.color);
        program.SetRgb(Uniform::Emission, m.emissionColor);
        program.Set(Uniform::Smoothness, m.smoothness);
        program.Set(Uniform::UvTransform, Vector4(m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                                                  m.mainTextureOffset.y));
        const bool twoSided = m.doubleSided || m.shaderKind == ShaderKind::Particle;
        program.Set(Uniform::DoubleSided, twoSided ? 1 : 0);
        // Culling is set for both cases, since the previous material may have left it either way.
        twoSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
        const bool additive = m.isBlended() && m.blendMode == BlendMode::Additive;
        program.Set(Uniform::Additive, additive ? 1 : 0);
        // Additive keeps the full background, normal blending fades it. With source 0.8, alpha 0.5
        // and background 0.4, additive gives 0.8 and normal 0.6. Opaque materials skip this
        // because their pass runs with blending off.
        if (m.isBlended()) glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        state.material = item.material;
    }
    if (item.texture != state.texture) {
        glActiveTexture(GL_TEXTURE0);
        resources_->BindTexture(*item.texture);
        state.texture = item.texture;
    }
    return program;
}

// Packs the picked lights into arrays indexed by their place in the pick, not by their index in
// frame.lights. Only the filled entries are uploaded, so the counts must be sent with them.
void GlBackend::SetLights(const GlProgram& program, const DrawItem& item, const CameraFrame& frame) {
    Vector4 position[kMaxPixelLights], color[kMaxPixelLights], spot[kMaxPixelLights];
    float inner[kMaxPixelLights];
    int shadowSlot = -1;
    const LightPick& pick = item.lights;
    for (int i = 0; i < pick.pixelCount; ++i) {
        const FrameLight& l = frame.lights[pick.pixel[i]];
        const float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        // The w component carries the light type: 0 means xyz is a direction, 1 a point light's
        // position, 2 a spot light's position.
        position[i] = l.type == LightType::Directional ? Vector4(l.direction, 0.0f) : Vector4(l.position, type);
        color[i] = {l.color.r, l.color.g, l.color.b, l.range};
        spot[i] = Vector4(l.direction, l.spotCosOuter);
        inner[i] = l.spotCosInner;
        // The slot is a position within this object's pick. With picks {3, 0} and the shadow light
        // at index 0, it becomes 1. It stays -1 if the object takes no shadows, the light was not
        // picked or no map was drawn.
        if (shadowActive_ && item.receiveShadows && pick.pixel[i] == frame.shadow.lightIndex) shadowSlot = i;
    }
    program.Set(Uniform::LightCount, static_cast<int>(pick.pixelCount));
    if (pick.pixelCount > 0) {
        program.SetArray(Uniform::LightPosition, position, pick.pixelCount);
        program.SetArray(Uniform::LightColor, color, pick.pixelCount);
        program.SetArray(Uniform::LightSpot, spot, pick.pixelCount);
        program.SetArray(Uniform::LightSpotInner, inner, pick.pixelCount);
    }
    // Sent for every lit object, even as -1, so that the previous object's slot does not linger in
    // the program.
    program.Set(Uniform::ShadowSlot, shadowSlot);
    Vector4 vertexPosition[kMaxVertexLights], vertexColor[kMaxVertexLights], vertexSpot[kMaxVertexLights];
    float vertexInner[kMaxVertexLights];
    // Same packing as for the pixel lights, but without a shadow slot.
    for (int i = 0; i < pick.vertexCount; ++i) {
        const FrameLight& l = frame.lights[pick.vertex[i]];
        const float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
        vertexPosition[i] = l.type == LightType::Directional ? Vector4(l.direction, 0.0f) : Vector4(l.position, type);
        vertexColor[i] = {l.color.r, l.color.g, l.color.b, l.range};
        vertexSpot[i] = Vector4(l.direction, l.spotCosOuter);
        vertexInner[i] = l.spotCosInner;
    }
    program.Set(Uniform::VertexLightCount, static_cast<int>(pick.vertexCount));
    if (pick.vertexCount > 0) {
        program.SetArray(Uniform::VertexLightPosition, vertexPosition, pick.vertexCount);
        program.SetArray(Uniform::VertexLightColor, vertexColor, pick.vertexCount);
        program.SetArray(Uniform::VertexLightSpot, vertexSpot, pick.vertexCount);
        program.SetArray(Uniform::VertexLightSpotInner, vertexInner, pick.vertexCount);
    }
}

void GlBackend::DrawItems(const std::vector<DrawItem>& items, const CameraFrame& frame, bool blended) {
    // Starts empty for each list, because other code changes GL state between the opaque and the
    // blended pass.
    MaterialState state;
    for (const DrawItem& item : items) {
        const GlProgram& program = Bind(item, frame, state);
        if (!item.mesh) {
            // Particle vertices take no transform of their own, so the identity replaces the model
            // matrix a mesh may have left in the program.
            program.Set(Uniform::Model, Matrix4x4::identity);
            particles_->Draw(item.firstParticleVertex, item.particleVertexCount);
            continue;
        }
        const GlMesh& mesh = resources_->MeshFor(*item.mesh);
        const auto [offset, count] = mesh.subMeshes[static_cast<size_t>(item.subMesh)];
        if (count == 0) continue;
        program.Set(Uniform::Model, item.model);
        if (ProgramFor(*item.material) == ProgramKind::Lit) {
            // The inverse transpose keeps normals perpendicular to surfaces under uneven scale:
            // stretching x by 2 multiplies a normal's x by 0.5.
            program.Set(Uniform::NormalMatrix, item.model.inverse().transpose());
            SetLights(program, item, frame);
        }
        glBindVertexArray(mesh.vao);
        // GL wants a byte offset into the index buffer, and each index is 4 bytes: a submesh
        // starting at index 36 begins at byte 144.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(offset) * 4));
    }
    if (blended) glDisable(GL_BLEND);
}

void GlBackend::RenderCamera(const CameraFrame& frame) {
    // Makes every program's recorded serial outdated, so each uploads the new camera's uniforms on
    // its next use.
    ++cameraSerial_;
    shadowActive_ = frame.shadow.enabled && frame.shadow.HasCasters();
    // Must come before the camera's frame buffer and viewport are set below, as the shadow pass
    // draws into its own map.
    if (shadowActive_) shadowMap_->Render(frame.shadow, *programs_, *resources_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowMap_->texture());
    // Back to unit 0, so later texture binds do not replace the shadow array on unit 1.
    glActiveTexture(GL_TEXTURE0);

    glBindFramebuffer(GL_FRAMEBUFFER, frame.target ? resources_->TargetFor(*frame.target).framebuffer : surface_);
    glViewport(frame.viewportX, frame.viewportY, frame.viewportWidth, frame.viewportHeight);
    glScissor(frame.viewportX, frame.viewportY, frame.viewportWidth, frame.viewportHeight);
    // The viewport does not limit glClear; the scissor does, so a camera covering part of the
    // target leaves the rest alone.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (frame.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour is not cleared here; the sky drawn next supplies it.
            glClear(GL_DEPTH_BUFFER_BIT);
            effects_->DrawSky(frame);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(frame.background.r, frame.background.g, frame.background.b, frame.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colour already in the target, so this camera draws on top of earlier ones.
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // Set again for every camera, after the sky and whatever the last camera left behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Unity's meshes wind clockwise seen from the front, and the projection keeps that on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    DrawItems(frame.opaque, frame, false);

    if (!frame.blended.empty()) {
        // Must precede the blended draws, whose particle items refer to ranges of these vertices.
        if (!frame.particleVertices.empty()) particles_->Upload(frame.particleVertices);
        glEnable(GL_BLEND);
        // Blended surfaces are still tested against opaque depth but do not write their own, so
        // they cannot hide one another.
        glDepthMask(GL_FALSE);
        DrawItems(frame.blended, frame, true);
        glDepthMask(GL_TRUE);
    }
    effects_->DrawFlares(frame);
    effects_->ApplyMotionBlur(frame);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlBackend::FinishCameras() {
    effects_->EndFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, surface_);
    glViewport(0, 0, surfaceWidth_, surfaceHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        // Kept across frames: an error code is logged the first time only, not once per frame.
        static std::set<GLenum> reported;
        if (reported.insert(error).second) Debug::LogError("OpenGL error " + std::to_string(error) + " while drawing the frame");
    }
}

void GlBackend::Present() {
    // Offscreen there is no window to copy to, and the picture stays in the surface for
    // ReadPixels. The blit obeys the scissor test, which FinishCameras has turned off.
    if (!window_.offscreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, surfaceWidth_, surfaceHeight_, 0, 0, window_.width(), window_.height(),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, surface_);
    }
    window_.Swap();
}

bool GlBackend::FlareVisible(uint64_t flareId, uint64_t) const { return effects_->FlareVisible(flareId); }

// Reads the surface rather than the window, so it also works offscreen. GL returns the bottom row
// first.
bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = surfaceWidth_, height = surfaceHeight_;
    // The cast makes the product size_t from the start; 640 by 480 needs 1,228,800 bytes.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

std::string GlBackend::Describe() const {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        // glGetString can return null, which std::string must not be built from.
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

const char* GlBackend::glslVersionLine() const { return window_.gles() ? "#version 300 es" : "#version 330 core"; }

}  // namespace Engine
