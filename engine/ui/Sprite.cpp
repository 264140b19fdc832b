/*
 * Builds sprites from a texture, a pixel rectangle and borders. The short Create and Load both end
 * in the full Create, which fills the fields. Load returns a sprite even when reading fails, so
 * callers ask isMissing instead of testing for null.
 */
#include "engine/ui/Sprite.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/BuiltinAssets.h"
#include "engine/render/Texture2D.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector4 border, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    // The texture's name has to be read before the next line moves the pointer away.
    sprite->name_ = name.empty() && texture ? texture->name : std::move(name);
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    // Reads the size before the move below; the texture must not be null here, while the full form
    // accepts null.
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), whole, {}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Said here, not when drawn: where nothing draws, this is the only chance.
        BuiltinAssets::ReportMissing("sprite", path.string());
        return Create(Texture2D::Missing(path.string()), path.string());
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto texture = std::make_shared<Texture2D>(1, 1, path.string());
    texture->LoadImage(bytes);  // marks the texture missing (and logs) when it cannot decode
    // Must follow LoadImage, because Create copies the texture's current width and height into the
    // rectangle.
    return Create(std::move(texture), path.string());
}

bool Sprite::isMissing() const { return !texture_ || texture_->isMissing(); }

Rect Sprite::uvRect() const {
    if (!texture_) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // For example, x 32 and width 16 in a texture 64 wide give 0.5 and 0.25.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace Engine
