#pragma once
// A written .glb read back as what the preview draws: world-space triangles with their
// material's colours, and the origins of the nodes that carry no mesh (markers) or that hinge.
// Coordinates are the file's own (glTF's right-handed frame).
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Meshgen {

struct SceneTriangle {
    Engine::Vector3 a, b, c;
    Engine::Color base, emissive;  // base alpha below 1: blended
    bool framing = true;           // counts for the framing of a view (not the ground around)
};

struct SceneMarker {
    std::string name;
    Engine::Vector3 position, forward;
    bool hasMesh = false;
};

struct SceneLight {
    Engine::Vector3 direction;  // the way the light travels
    Engine::Color colour;       // times its intensity
};

struct GltfScene {
    std::vector<SceneTriangle> triangles;
    std::vector<SceneMarker> markers;  // every node's origin
    std::optional<Engine::Color> sky, ambient;  // the root's "skyColor" and "ambientColor" hints
    std::optional<SceneLight> sun;              // the first directional light
};

// nullopt and *error when the file does not load. Nodes named in `skip` (and their children) are
// left out; those in `surroundings` are drawn but do not count for the framing.
std::optional<GltfScene> LoadScene(const std::filesystem::path& file, const std::vector<std::string>& skip,
                                   const std::vector<std::string>& surroundings, std::string* error);

}  // namespace Meshgen
