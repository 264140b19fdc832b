/*
 * Draws depth as seen from a light into the layers of one array texture, through a single
 * framebuffer that is pointed at each layer in turn. The constructor allocates a 1×1 map, and
 * rendering allocates again when the requested size or layer count differs. An OpenGL context must
 * be current throughout, and the viewport, culling, blending and depth state set for the pass is
 * left for the caller to change back.
 */
#include "engine/render/GlShadowMap.h"

#include "engine/render/GlPrograms.h"
#include "engine/render/GlResources.h"

namespace Engine {

GlShadowMap::GlShadowMap() {
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &framebuffer_);
    Allocate(1, 1);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// Storage is replaced under the same texture name, so a handle taken from texture() earlier stays
// good, but the old depths are gone.
void GlShadowMap::Allocate(int size, int layers) {
    size_ = size, layers_ = layers;
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT16, size, size, layers, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Linear filtering with comparison gives 2×2 percentage-closer filtering for free.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns a comparison instead of a depth: 1 where the reference is at or in front of
    // the stored value, 0 behind it.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, 0);
    // There is no colour attachment, and desktop OpenGL treats a framebuffer whose draw or read
    // buffer names a missing one as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void GlShadowMap::Render(const ShadowFrame& shadow, const GlPrograms& programs, GlResources& resources) {
    if (shadow.resolution != size_ || shadow.cascadeCount != layers_) Allocate(shadow.resolution, shadow.cascadeCount);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Both faces cast (thin panels, open meshes); the slope-scaled offset keeps lit faces clean.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);

    const GlProgram& program = programs.Get(ProgramKind::Depth);
    program.Use();
    for (int layer = 0; layer < shadow.cascadeCount; ++layer) {
        const ShadowCascade& cascade = shadow.cascades[static_cast<size_t>(layer)];
        // The layer is attached before the clear, because glClear acts on whatever is attached at
        // that moment.
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, layer);
        glClear(GL_DEPTH_BUFFER_BIT);
        program.Set(Uniform::ViewProjection, cascade.lightViewProjection);
        for (const DrawItem& caster : cascade.casters) {
            const GlMesh& mesh = resources.MeshFor(*caster.mesh);
            const auto [offset, count] = mesh.subMeshes[static_cast<size_t>(caster.subMesh)];
            if (count == 0) continue;
            program.Set(Uniform::Model, caster.model);
            glBindVertexArray(mesh.vao);
            // The offset counts indices and OpenGL wants bytes: index 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(offset) * 4));
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace Engine
