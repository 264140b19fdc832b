/*
 * Turns a pair of GLSL sources into a linked program and caches the location of each uniform in
 * the Uniform enum. Build compiles the vertex stage, then the fragment stage, and stores the new
 * program in the object only after the link succeeded. A failure at any step is logged with the
 * driver's own message and leaves the object invalid, so callers check a result instead of
 * catching an exception.
 */
#include "engine/render/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Entry i is the GLSL name for the Uniform enumerator with value i, so both lists must change
// together and in the same order. The assertion below catches a differing count, but not two
// swapped names.
constexpr const char* kUniformNames[] = {
    "u_model", "u_normalMatrix", "u_viewProjection", "u_uvTransform", "u_vertexLightCount", "u_vertexLightPosition",
    "u_vertexLightColor", "u_mainTexture", "u_color", "u_emission", "u_smoothness", "u_ambient", "u_cameraPosition",
    "u_doubleSided", "u_lightCount", "u_lightPosition", "u_lightColor", "u_lightSpot", "u_lightSpotInner",
    "u_shadowSlot", "u_shadowMatrix", "u_shadowMap", "u_shadowParams", "u_fog", "u_fogColor", "u_additive",
    "u_inverseViewProjection", "u_skyZenith", "u_skyHorizon", "u_skyGround", "u_sunColor", "u_sun", "u_exposure",
    "u_probe", "u_vertexLightSpot", "u_vertexLightSpotInner", "u_shadowCascades",
};
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::Count));

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null. An absent log reports 0, so the buffer
    // keeps at least one zeroed character and the result is an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source, bool gles) {
    const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2DArrayShadow;\n"
                              : "#version 330 core\n";
    // GL joins both strings, and #version has to come first, so the source itself must not carry
    // one.
    const char* parts[] = {header, source};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    Debug::LogError("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    ") does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource, bool gles) {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, gles);
    // A failed vertex stage skips the fragment stage, so fs is 0 in both failure cases.
    GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource, gles) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("shader '" + name + "' does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    for (size_t i = 0; i < locations_.size(); ++i) locations_[i] = glGetUniformLocation(id_, kUniformNames[i]);
    return true;
}

}  // namespace Engine
