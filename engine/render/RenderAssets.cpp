/*
 * Turns encoded image bytes into textures and readies material documents for renderers. Bad input
 * does not stop loading: images fall back to a missing texture, and a null material asset gives a
 * null material.
 */
#include "engine/render/RenderAssets.h"

#include <stb_image.h>

#include <limits>

#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<Texture2D> TextureAsset::DecodeTexture(std::span<const uint8_t> bytes, std::string name,
                                                       const std::string& source) {
    // The header alone first: a hostile file must not make the decoder allocate gigabytes.
    int width = 0, height = 0, channels = 0;
    // stb_image takes the length as an int, so a longer buffer is turned away before the cast. The
    // sizes are filled in only when this succeeds, hence the order of the tests below.
    const bool readable = !bytes.empty() && bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max()) &&
                          stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels);
    std::string problem;
    if (!readable) problem = "not an image this engine reads";
    else if (width > kMaxSide || height > kMaxSide)
        problem = std::to_string(width) + "x" + std::to_string(height) + " pixels is over " + std::to_string(kMaxSide) +
                  " a side";
    if (!problem.empty()) {
        Debug::LogWarning(source + ": " + problem + "; drawing a placeholder");
        return Texture2D::Missing(std::move(name));
    }
    auto texture = std::make_shared<Texture2D>(1, 1, std::move(name));
    texture->LoadImage(bytes);  // a body damaged past its header is logged there and marks it missing
    return texture;
}

// Returns the asset itself as a Material, sharing its ownership, not a copy. Each call sets the
// texture again, so an asset without one loses any mainTexture set by hand.
std::shared_ptr<Material> MaterialAsset::Prepared(const std::shared_ptr<MaterialAsset>& asset) {
    if (!asset) return nullptr;
    asset->mainTexture = asset->texture ? asset->texture->texture() : nullptr;
    asset->Material::name = asset->Asset::name();
    return asset;
}

}  // namespace Engine
