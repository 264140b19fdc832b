/*
 * Turns a frame's draw lists into GL calls. The constructor builds the program and the vertex
 * array; each Draw then frees textures whose source is gone, records the GL state, streams all
 * vertices into one buffer and issues the commands in list order, so later ones land on top.
 * Vertices come four to a quad, and one index buffer, grown when needed, serves every list. All of
 * it, the destructor included, needs the GL context to be current.
 */
#include "engine/ui/gl/GlUiRenderer.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

// Positions are pixels from the bottom left, scaled to GL's -1 to 1 range: on a 1920 x 1080
// screen, (960, 270) becomes (0, -0.5). Locations 0, 1 and 2 must match the attributes set up in
// the constructor.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// OpenGL ES gives fragment shaders no default float precision, so the precision line is required
// there; desktop GLSL accepts it.
const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

GLuint Compile(GLenum kind, const std::string& versionLine, const char* body) {
    // GLSL wants the version directive ahead of any other code, and the directive ends at the line
    // break, so both go before the body.
    const std::string source = versionLine + "\n" + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log is read before the shader is deleted, and a message longer than the buffer is
        // cut short. UiSystem::HasRenderer catches the exception, logs it and leaves UI drawing
        // off.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("UI shader does not compile: ") + log);
    }
    return shader;
}

// The state this renderer changes, put back afterwards so the 3D renderer finds its own.
struct SavedState {
    GLint program, vao, arrayBuffer, texture, activeTexture, blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;
    GLint viewport[4], scissor[4];
    GLboolean blend, depthTest, cullFace, scissorTest, depthMask;
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        // A texture binding belongs to a unit, so the active unit is noted before switching to
        // unit 0, whose binding is read next. Draw binds textures on that unit only.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        blend = glIsEnabled(GL_BLEND), depthTest = glIsEnabled(GL_DEPTH_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE), scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedState() {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 is still active here, so the texture returns to the unit it was read from.
        // Restoring the active unit first could bind it to another one.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        glDepthMask(depthMask);
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend), set(GL_DEPTH_TEST, depthTest), set(GL_CULL_FACE, cullFace), set(GL_SCISSOR_TEST, scissorTest);
    }
};

}  // namespace

GlUiRenderer::GlUiRenderer(const std::string& versionLine) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, versionLine, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("UI shader does not link");
    screenLocation_ = glGetUniformLocation(program_, "uScreen");
    textureLocation_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    // Each attribute pointer below captures the buffer bound at that moment, so this bind has to
    // come before them.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // part of the vertex array's state
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

// The cache holds weak references, so it never keeps a texture alive. Erasing already yields the
// next iterator, which is why only the other branch advances.
void GlUiRenderer::CollectTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// The texture must not be null. A zero id marks an entry just inserted by the lookup; such an
// entry also starts at version 0, so the first upload relies on the texture's own version being
// different from that.
void GlUiRenderer::Bind(const std::shared_ptr<Texture2D>& t) {
    GlTexture& gl = textures_[t->assetId()];
    if (!gl.id) {
        glGenTextures(1, &gl.id);
        gl.source = t;
    }
    glBindTexture(GL_TEXTURE_2D, gl.id);
    if (gl.version == t->version()) return;
    gl.version = t->version();
    // Texture2D keeps rows from the bottom, as GL does, so the pixels go up as they are.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->GetPixels32().data());
    // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
    // would leave the texture incomplete. Filter and wrap are set along with the pixels, when the
    // version moves.
    const GLint filter = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlUiRenderer::Draw(const std::vector<const UiDrawList*>& lists, Vector2 screenSize) {
    // Done ahead of the early return, so frames with nothing to draw still free dead textures.
    CollectTextures();
    size_t quads = 0;
    for (const UiDrawList* list : lists) quads += list->quadCount();
    if (quads == 0 || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;

    // Must stay a named local: its destructor restores the state when Draw returns. It also leaves
    // unit 0 active, which uTexture and Bind depend on.
    const SavedState saved;
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glUniform2f(screenLocation_, screenSize.x, screenSize.y);
    glUniform1i(textureLocation_, 0);
    glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that it is not multiplied by itself: 0.5 over an empty
    // target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);

    // The pattern is the same whatever is drawn, so the buffer is rebuilt only for a new largest
    // count. Quad 2 gives 8 9 10, 8 10 11. The upload reaches indexBuffer_ through the bound vao_.
    if (quads > indexQuads_) {  // 0 1 2, 0 2 3 for every quad
        std::vector<uint32_t> indices;
        indices.reserve(quads * 6);
        for (uint32_t q = 0; q < quads; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        indexQuads_ = quads;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Null data asks for new storage for all lists, so the driver need not wait for draws still
    // using last frame's vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    // Counts the quads of the lists already uploaded. Each list must hold exactly four vertices
    // per quad it counts, or the later lists' offsets no longer match their indices.
    size_t base = 0;
    for (const UiDrawList* list : lists) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(base * 4 * sizeof(UiVertex)),
                        static_cast<GLsizeiptr>(list->vertices().size() * sizeof(UiVertex)), list->vertices().data());
        for (const UiDrawCommand& command : list->commands()) {
            // Each command sets the scissor test one way or the other, so a clip never carries
            // over to the next. Adding 0.5 before the cast rounds the size: 99.6 becomes 100.
            if (command.clip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(command.clip->x), static_cast<GLint>(command.clip->y),
                          static_cast<GLsizei>(command.clip->width + 0.5f), static_cast<GLsizei>(command.clip->height + 0.5f));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            Bind(command.texture);
            // The last argument is a byte offset into the index buffer. With 10 quads in earlier
            // lists and firstQuad 2, it is 12 * 6 * 4 = 288, where the indices start at vertex 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>((base + command.firstQuad) * 6 * sizeof(uint32_t)));
        }
        base += list->quadCount();
    }
}

}  // namespace Engine
