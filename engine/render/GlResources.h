#pragma once
// GPU copies of meshes, textures and render targets, keyed by asset id. A copy is refreshed when
// its asset's version moved and freed when the asset is destroyed.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Engine {

struct GlMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    uint64_t version = 0;
    // Offset (in indices) and count of each submesh; count 0 for one whose indices are invalid.
    std::vector<std::pair<GLsizei, GLsizei>> subMeshes;
};

struct GlRenderTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

class GlResources {
public:
    GlResources() = default;
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // Frees the copies of destroyed assets.
    void Collect();
    const GlMesh& MeshFor(const Mesh& mesh);
    // Binds the texture to the current unit with its filter and wrap settings.
    void BindTexture(const Texture& texture);
    const GlRenderTarget& TargetFor(const RenderTexture& texture);

private:
    struct GlTexture {
        GLuint id = 0;
        uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Repeat;
        bool mipmaps = false;
    };
    void Upload(const Mesh& mesh, GlMesh& gl);
    static void ApplySampling(GlTexture& gl, const Texture& texture);

    std::unordered_map<uint64_t, GlMesh> meshes_;
    std::unordered_map<uint64_t, GlTexture> textures_;
    std::unordered_map<uint64_t, GlRenderTarget> targets_;
    std::unordered_set<uint64_t> reportedBadMeshes_;
    std::vector<uint8_t> scratch_;
};

}  // namespace Engine
