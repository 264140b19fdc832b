/*
 * Sends quads to the GPU as four vertices each and draws them as indexed triangles. The
 * constructor records the vertex layout in a vertex array once, Upload replaces the vertices and
 * extends the index buffer if needed, and Draw turns vertex positions in that upload into index
 * ranges.
 */
#include "engine/render/GlQuadStream.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/GlShaderSources.h"

namespace Engine {

GlQuadStream::GlQuadStream() {
    using namespace GlShaderSources;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    // The element buffer binding belongs to the vertex array, so it is made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

GlQuadStream::~GlQuadStream() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

void GlQuadStream::Upload(const std::vector<ParticleVertex>& vertices) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // A fresh store each time lets the driver keep drawing from the old one meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    const size_t quads = vertices.size() / 4;
    // The index pattern does not depend on the vertices, so a buffer that is long enough is kept.
    if (quads <= quadCapacity_) return;
    // At least doubling keeps rebuilds rare: with room for 10 quads, an upload of 11 makes room
    // for 20.
    quadCapacity_ = std::max<size_t>(quads, quadCapacity_ * 2);
    std::vector<uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (uint32_t q = 0; q < quadCapacity_; ++q) {
        const uint32_t b = q * 4;
        // Two triangles share the diagonal from bottom-left to top-right; quad 1 gives 4, 5, 6 and
        // 4, 6, 7.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void GlQuadStream::Draw(int first, int count) {
    glBindVertexArray(vao_);
    // Four vertices become six indices: first 8 and count 12 start at index 12, byte 48, and draw
    // 18 indices.
    const uintptr_t firstIndex = static_cast<uintptr_t>(first / 4) * 6;
    glDrawElements(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
}

}  // namespace Engine
