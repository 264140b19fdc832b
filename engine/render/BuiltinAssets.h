#pragma once
// Assets the renderer makes itself: the magenta placeholders for missing meshes, textures and
// materials, the default particle material and the soft sprites of particles and flares.
#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class BuiltinAssets {
public:
    // A unit box centred on the origin.
    static const Mesh& PlaceholderBox();
    // Magenta and black checks.
    static const std::shared_ptr<Texture2D>& PlaceholderTexture();
    // Unlit, with the checker.
    static const Material& PlaceholderMaterial();
    // Alpha-blended white soft discs.
    static const Material& DefaultParticleMaterial();
    // A round sprite fading to transparent at its edge (particles without a texture, flares).
    static const std::shared_ptr<Texture2D>& SoftDisc();

    // Logs "<what> '<name>' is missing; drawing a placeholder" the first time only.
    static void ReportMissing(std::string_view what, std::string_view name);
};

}  // namespace Engine
