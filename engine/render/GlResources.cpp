/*
 * Creates GPU objects for assets the first time they are asked for and looks them up by asset id
 * afterwards. Meshes and images are uploaded again when their version differs from the stored one,
 * while render targets are rebuilt when their size differs. Collect removes the entries of
 * released assets from all the maps. The methods, and the destructor too, call GL directly, so the
 * context must be current.
 */
#include "engine/render/GlResources.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlShaderSources.h"

namespace Engine {
namespace {

// One interleaved vertex as the GPU reads it. The attribute pointers in MeshFor take their offsets
// and stride from this struct, and the assertion rules out padding: 12 + 12 + 8 + 4 = 36 bytes.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 36);

void DeleteMesh(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
}

void DeleteTarget(GlRenderTarget& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
}

}  // namespace

GlResources::~GlResources() {
    for (auto& [id, m] : meshes_) DeleteMesh(m);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets_) DeleteTarget(t);
}

void GlResources::Collect() {
    // A released id does not tell the kind of asset, so it is looked up in each map. GL objects
    // are deleted before the entry that holds their names is erased.
    for (uint64_t id : GpuAsset::TakeReleased()) {
        if (auto m = meshes_.find(id); m != meshes_.end()) DeleteMesh(m->second), meshes_.erase(m);
        if (auto t = textures_.find(id); t != textures_.end()) glDeleteTextures(1, &t->second.id), textures_.erase(t);
        if (auto t = targets_.find(id); t != targets_.end()) DeleteTarget(t->second), targets_.erase(t);
        reportedBadMeshes_.erase(id);
    }
}

// The vertex array is bound here only when it is created or refilled, so a caller must bind it
// before drawing. The reference survives later insertions into the map, but not the Collect that
// erases this mesh.
const GlMesh& GlResources::MeshFor(const Mesh& mesh) {
    GlMesh& gl = meshes_[mesh.assetId()];
    // The attribute layout is recorded once. Later uploads give the same buffer objects new
    // storage, so the vertex array stays correct without being set up again.
    if (gl.vao == 0) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vertexBuffer);
        glGenBuffers(1, &gl.indexBuffer);
        glBindVertexArray(gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
        using namespace GlShaderSources;
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    }
    if (gl.version != mesh.version()) Upload(mesh, gl);
    return gl;
}

void GlResources::Upload(const Mesh& mesh, GlMesh& gl) {
    const size_t n = mesh.vertices().size();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    // The scratch buffer is a member so that its capacity is reused from one upload to the next.
    scratch_.resize(n * sizeof(PackedVertex));
    auto* out = reinterpret_cast<PackedVertex*>(scratch_.data());
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices()[i];
        // Normals, texture coordinates and colours may be shorter than the positions; missing
        // entries become up, zero and opaque white.
        const Vector3 nn = i < normals.size() ? normals[i] : Vector3::up;
        const Vector2 t = i < uv.size() ? uv[i] : Vector2::zero;
        const Color32 c = i < colors.size() ? Color32(colors[i]) : Color32(255, 255, 255, 255);
        out[i] = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Bound before the index buffer further down, because that binding is stored in the current
    // vertex array and would otherwise change another mesh's.
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), usage);

    // Vertices may have shrunk since the triangles were set; such submeshes are skipped.
    std::vector<uint32_t> indices;
    gl.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // The negative test comes first, since a negative index cast to size_t would become a huge
        // number.
        const bool valid = std::all_of(tris.begin(), tris.end(), [n](int i) { return i >= 0 && static_cast<size_t>(i) < n; });
        // The insert succeeds once per asset id, so a broken mesh that keeps changing does not
        // fill the log.
        if (!valid && reportedBadMeshes_.insert(mesh.assetId()).second)
            Debug::LogError("mesh '" + mesh.name + "': triangles point past its " + std::to_string(n) +
                            " vertices; that part is not drawn");
        // An invalid submesh still gets an entry, which keeps positions in this list equal to the
        // mesh's submesh numbers. Six good indices, a bad part and three good indices give (0, 6),
        // (6, 0), (6, 3).
        gl.subMeshes.emplace_back(static_cast<GLsizei>(indices.size()), valid ? static_cast<GLsizei>(tris.size()) : 0);
        if (valid) indices.insert(indices.end(), tris.begin(), tris.end());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), usage);
    gl.version = mesh.version();
}

void GlResources::ApplySampling(GlTexture& gl, const Texture& texture) {
    const bool point = texture.filterMode == FilterMode::Point;
    // A mipmap filter on a texture without a full mipmap chain makes it incomplete and unusable
    // for sampling, so plain linear is chosen when none were generated.
    const GLint minFilter = point ? GL_NEAREST
                            : !gl.mipmaps ? GL_LINEAR
                            : texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                          : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Remembered so that BindTexture can notice a changed setting without a new upload.
    gl.filter = texture.filterMode;
    gl.wrap = texture.wrapMode;
}

// A texture that is not a RenderTexture is taken to be a Texture2D without a check, so another
// subclass would need its own branch here.
void GlResources::BindTexture(const Texture& texture) {
    if (auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
        glBindTexture(GL_TEXTURE_2D, TargetFor(*target).color);
        return;
    }
    const auto& image = static_cast<const Texture2D&>(texture);
    GlTexture& gl = textures_[image.assetId()];
    if (gl.id == 0) glGenTextures(1, &gl.id);
    glBindTexture(GL_TEXTURE_2D, gl.id);
    if (gl.version != image.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.GetPixels32().data());
        // Decided at upload only. An image uploaded with Point and later switched to Trilinear
        // samples with plain linear until its version changes.
        gl.mipmaps = image.filterMode != FilterMode::Point;
        if (gl.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        gl.version = image.version();
        ApplySampling(gl, image);
    } else if (gl.filter != image.filterMode || gl.wrap != image.wrapMode) {
        ApplySampling(gl, image);
    }
}

// A new or resized target starts with undefined contents, so it has to be cleared or fully drawn
// before it is read. Creating one also leaves its colour texture bound to the active unit.
const GlRenderTarget& GlResources::TargetFor(const RenderTexture& texture) {
    GlRenderTarget& t = targets_[texture.assetId()];
    if (t.framebuffer && t.width == texture.width() && t.height == texture.height()) return t;
    // Clearing the old names is not needed, as all three are generated anew below.
    if (t.framebuffer) DeleteTarget(t);
    t.width = texture.width(), t.height = texture.height();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
    // BindTexture can get here while another frame buffer is being drawn into, so that binding is
    // restored once the attachments are made.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return t;
}

}  // namespace Engine
