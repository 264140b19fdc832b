#pragma once
// A picture for images: a texture, the rectangle of it that the picture covers and optional
// 9-slice borders. Pixel coordinates have their origin at the texture's lower left, as
// Texture2D's do. A sprite whose texture is missing draws as the renderer's placeholder.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vector4.h"

namespace Engine {

class Texture2D;

class Sprite {
public:
    // border: left, bottom, right, top in texture pixels (x, y, z, w).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector4 border = {},
                                          std::string name = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});
    // Decodes an image file; when it cannot be read the sprite is marked missing, which is said
    // once, and images draw a placeholder for it.
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& path);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector4& border() const { return border_; }
    bool isMissing() const;
    // The rect in texture coordinates (0..1).
    Rect uvRect() const;

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector4 border_;
};

}  // namespace Engine
