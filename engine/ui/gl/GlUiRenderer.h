#pragma once
// Draws UI draw lists with OpenGL 3.3 core or OpenGL ES 3.0 (the same shader under either
// version line): one streamed vertex buffer, one draw call per command, scissor for clip
// rectangles, straight alpha blending. Keeps GPU copies of the textures it has drawn, refreshed
// when a texture's version moves and freed once the texture is gone.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/UiRenderer.h"

namespace Engine {

class Texture2D;

class GlUiRenderer final : public UiRenderer {
public:
    // versionLine: "#version 330 core" or "#version 300 es".
    explicit GlUiRenderer(const std::string& versionLine);
    ~GlUiRenderer() override;
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    void Draw(const std::vector<const UiDrawList*>& lists, Vector2 screenSize) override;

private:
    struct GlTexture {
        GLuint id = 0;
        uint64_t version = 0;
        std::weak_ptr<Texture2D> source;
    };
    void Bind(const std::shared_ptr<Texture2D>& texture);
    void CollectTextures();

    GLuint program_ = 0, vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint screenLocation_ = -1, textureLocation_ = -1;
    size_t indexQuads_ = 0;
    std::unordered_map<uint64_t, GlTexture> textures_;
};

}  // namespace Engine
