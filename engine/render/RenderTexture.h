#pragma once
// A texture that a camera renders into (Camera::targetTexture) and that materials can then show.
#include <algorithm>

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture")
        : Texture(std::move(name), std::max(width, 1), std::max(height, 1)) {
        wrapMode = TextureWrapMode::Clamp;
    }
};

}  // namespace Engine
