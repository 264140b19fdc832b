#pragma once
// Base of every texture a material can sample: images (Texture2D) and camera targets
// (RenderTexture).
#include <string>

#include "engine/render/GpuAsset.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public GpuAsset {
public:
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }

protected:
    Texture(std::string name_, int width, int height) : name(std::move(name_)), width_(width), height_(height) {}
    int width_;
    int height_;
};

}  // namespace Engine
