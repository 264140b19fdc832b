#pragma once
// Quads rebuilt every frame (particles, flare sprites, the blur overlay): one streamed vertex
// buffer of four vertices a quad and a shared index buffer that grows as needed.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/FrameData.h"

namespace Engine {

class GlQuadStream {
public:
    GlQuadStream();
    ~GlQuadStream();
    GlQuadStream(const GlQuadStream&) = delete;
    GlQuadStream& operator=(const GlQuadStream&) = delete;

    // Replaces the buffer's contents (a multiple of four vertices: bottom-left, top-left,
    // top-right, bottom-right).
    void Upload(const std::vector<ParticleVertex>& vertices);
    // Draws quads of the last upload, from vertex `first` (a multiple of four).
    void Draw(int first, int count);

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    size_t quadCapacity_ = 0;
};

}  // namespace Engine
