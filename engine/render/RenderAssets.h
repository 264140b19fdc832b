#pragma once
// Render data as content assets: images (".png") and material documents (".mat", or ".asset"
// documents of type "Material"):
//
//   {"type": "Material", "fields": {"shaderKind": "Transparent", "color": [0.35, 0.45, 0.55, 0.45],
//    "mainTexture": "assets/cars/textures/glass.png", "smoothness": 0.9, "doubleSided": true}}
//
// Renderers take them through MeshRenderer's "materials" field.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class TextureAsset final : public Asset {
public:
    // Larger images are refused: their pixels would cost more memory than a phone game can spare.
    static constexpr int kMaxSide = 8192;

    explicit TextureAsset(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}

    // Never null: bytes that do not decode, or an image over kMaxSide pixels a side, give a
    // missing texture (drawn as the placeholder checker) and one warning naming source.
    static std::shared_ptr<Texture2D> DecodeTexture(std::span<const uint8_t> bytes, std::string name,
                                                    const std::string& source);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture2D> texture_;
};

// A material document is a Material itself, so every renderer that names it shares it.
class MaterialAsset final : public Asset, public Material {
public:
    // "mainTexture" in documents.
    std::shared_ptr<TextureAsset> texture;

    // The material to give a renderer, with the document's texture in place and the file's name
    // (the registry fills fields after the asset is made, so this cannot happen earlier).
    static std::shared_ptr<Material> Prepared(const std::shared_ptr<MaterialAsset>& asset);
};

}  // namespace Engine
