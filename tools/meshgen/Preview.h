#pragma once
// Renders a written model file into a PNG of orthographic views, flat-shaded, so a person can
// check the silhouettes and where the parts sit. Cars: front-left and rear-right three-quarter
// views, the left side and the top, on a ground plane at y = 0. Arenas: three-quarter views from
// two sides, the top, and a closer look at the middle. Node origins are marked: markers magenta with a tick along their forward axis,
// hinged parts cyan. The collider is left out.
#include <filesystem>
#include <string>

namespace Meshgen {

enum class PreviewKind { Car, Arena };

bool RenderPreview(const std::filesystem::path& model, const std::filesystem::path& png, PreviewKind kind,
                   std::string* error);

}  // namespace Meshgen
