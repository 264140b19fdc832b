/*
 * Builds the placeholder mesh, textures and materials in code and keeps each in a function-local
 * static, made on first request and shared by later callers. The materials fetch their textures
 * through the same accessors, so callers need no set-up order. Missing assets are reported through
 * a locked set that remembers what has been logged.
 */
#include "engine/render/BuiltinAssets.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/PrimitiveMeshes.h"

namespace Engine {
namespace {

std::shared_ptr<Texture2D> MakeChecker() {
    auto texture = std::make_shared<Texture2D>(8, 8, "placeholder");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, (x + y) % 2 ? Color::black : Color::magenta);
    texture->filterMode = FilterMode::Point;
    return texture;
}

std::shared_ptr<Texture2D> MakeSoftDisc() {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture2D>(kSize, kSize, "soft disc");
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples texel centres mapped to -1..1: x = 0 gives about -0.984 and x = 63 gives
            // 0.984, so the disc is symmetric about the middle. Corner texels have r near 1.39 and
            // clamp to alpha 0.
            const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = Mathf::Clamp01(1.0f - r);
            // Smoothstep of the falloff: a = 0.25 becomes about 0.16 and 0.5 stays 0.5. The slope
            // is zero at both ends, so neither the centre nor the rim shows a crease.
            texture->SetPixel(x, y, Color::white.WithAlpha(a * a * (3.0f - 2.0f * a)));
        }
    texture->wrapMode = TextureWrapMode::Clamp;
    return texture;
}

}  // namespace

const Mesh& BuiltinAssets::PlaceholderBox() {
    static const std::shared_ptr<Mesh> box = [] {
        auto mesh = PrimitiveMeshes::Box();
        mesh->name = "placeholder box";
        return mesh;
    }();
    return *box;
}

const std::shared_ptr<Texture2D>& BuiltinAssets::PlaceholderTexture() {
    static const std::shared_ptr<Texture2D> checker = MakeChecker();
    return checker;
}

const Material& BuiltinAssets::PlaceholderMaterial() {
    static const Material material = [] {
        Material m(ShaderKind::Unlit, "placeholder");
        m.mainTexture = PlaceholderTexture();
        m.mainTextureScale = {2.0f, 2.0f};
        return m;
    }();
    return material;
}

const Material& BuiltinAssets::DefaultParticleMaterial() {
    static const Material material = [] {
        Material m(ShaderKind::Particle, "default particle");
        m.mainTexture = SoftDisc();
        return m;
    }();
    return material;
}

const std::shared_ptr<Texture2D>& BuiltinAssets::SoftDisc() {
    static const std::shared_ptr<Texture2D> disc = MakeSoftDisc();
    return disc;
}

void BuiltinAssets::ReportMissing(std::string_view what, std::string_view name) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    // The newline keeps the two parts apart, so "ab" + "c" and "a" + "bc" remain different keys.
    std::string key = std::string(what) + "\n" + std::string(name);
    {
        // The lock covers only the set; the warning is logged after it is released.
        std::lock_guard lock(mutex);
        if (!reported.insert(std::move(key)).second) return;
    }
    Debug::LogWarning(std::string(what) + " '" + std::string(name) + "' is missing; drawing a placeholder");
}

}  // namespace Engine
