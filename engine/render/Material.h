#pragma once
// Surface settings of a renderer. The shader kind picks the lighting: Lit (lights, shadows, fog),
// Unlit (colour × texture × vertex colour), Transparent (lit and blended, no depth writes) and
// Particle (unlit and blended, no depth writes). blendMode applies to the two blended kinds:
// Alpha for smoke and glass, Additive for fire, sparks and glows.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class ShaderKind { Lit, Unlit, Transparent, Particle };
enum class BlendMode { Alpha, Additive };

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name_ = "Material")
        : name(std::move(name_)), shaderKind(kind) {}

    std::string name;
    ShaderKind shaderKind;
    BlendMode blendMode = BlendMode::Alpha;
    Color color = Color::white;
    // Null: plain colour.
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale = Vector2::one;
    Vector2 mainTextureOffset = Vector2::zero;
    // Added after lighting, so lamps glow in the dark.
    Color emissionColor = Color::black;
    // 0 matte .. 1 glossy highlights (lit kinds).
    float smoothness = 0.3f;
    bool doubleSided = false;

    bool isBlended() const { return shaderKind == ShaderKind::Transparent || shaderKind == ShaderKind::Particle; }
    // Unique per material: a copy (as MeshRenderer::material() makes) gets a new id, and assigning
    // one material to another keeps the target's id.
    uint64_t id() const { return id_.value; }

private:
    struct Id {
        Id();
        Id(const Id&) : Id() {}
        Id& operator=(const Id&) { return *this; }
        uint64_t value;
    };
    Id id_;
};

}  // namespace Engine
