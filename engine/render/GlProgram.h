/*
 * Lets drawing code address shader uniforms by enum value instead of by string. Build fills in the
 * program id and the location table, and the setters write through that table. The glUniform calls
 * act on the program that is current, so Use must come before any setter of the same object.
 */
#pragma once
// A linked GLSL program with its uniform locations looked up once by name. Building logs the
// compiler's or linker's message on failure; GlPrograms then stands the flat fallback program in.
#include <epoxy/gl.h>

#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace Engine {

// Each value indexes the location table, and Count must stay last because it gives that table its
// size.
enum class Uniform {
    Model, NormalMatrix, ViewProjection, UvTransform, VertexLightCount, VertexLightPosition, VertexLightColor,
    MainTexture, Color, Emission, Smoothness, Ambient, CameraPosition, DoubleSided, LightCount, LightPosition,
    LightColor, LightSpot, LightSpotInner, ShadowSlot, ShadowMatrix, ShadowMap, ShadowParams, Fog, FogColor,
    Additive, InverseViewProjection, SkyZenith, SkyHorizon, SkyGround, SunColor, Sun, Exposure, Probe,
    VertexLightSpot, VertexLightSpotInner, ShadowCascades, Count
};

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    // A copy would hold the same id, and both destructors would delete it.
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (after logging why, and invalid) when either stage fails.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, bool gles);
    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }

    // After a successful Build this is -1 for a uniform the linked program does not have. GL
    // ignores writes to -1, so one piece of code can set the same uniforms on different programs,
    // the fallback included.
    GLint Location(Uniform u) const { return locations_[static_cast<size_t>(u)]; }
    void Set(Uniform u, int value) const { glUniform1i(Location(u), value); }
    void Set(Uniform u, float value) const { glUniform1f(Location(u), value); }
    void Set(Uniform u, const Vector3& v) const { glUniform3f(Location(u), v.x, v.y, v.z); }
    void Set(Uniform u, const Vector4& v) const { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
    void SetRgb(Uniform u, const Color& c) const { glUniform3f(Location(u), c.r, c.g, c.b); }
    void SetRgba(Uniform u, const Color& c) const { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
    void Set(Uniform u, const Matrix4x4& m) const { glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.data()); }
    // Reads count * 4 consecutive floats, so the vectors must lie packed in memory. Since
    // values[0] is accessed first, the array needs at least one element.
    void SetArray(Uniform u, const Vector4* values, int count) const {
        glUniform4fv(Location(u), count, &values[0].x);
    }
    void SetArray(Uniform u, const float* values, int count) const { glUniform1fv(Location(u), count, values); }
    // Matrices must follow each other without gaps, 16 floats apiece.
    void SetArray(Uniform u, const Matrix4x4* values, int count) const {
        glUniformMatrix4fv(Location(u), count, GL_FALSE, values[0].data());
    }

private:
    GLuint id_ = 0;
    std::array<GLint, static_cast<size_t>(Uniform::Count)> locations_{};
};

}  // namespace Engine
