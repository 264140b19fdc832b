#pragma once
// What the generator builds before it is written out: materials and a tree of named nodes, each
// with an optional mesh in its own space. Coordinates are the engine's (+X right, +Y up,
// +Z forward, left-handed); the glTF writer converts them.
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "tools/meshgen/Mesh.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Meshgen {

struct Material {
    std::string name;
    Engine::Color baseColor;  // alpha below 1 makes the material blended
    float metallic = 0.0f;
    float roughness = 0.8f;
    Engine::Color emissive = Engine::Color(0, 0, 0);
};

// A directional light (KHR_lights_punctual), shining along its node's -Z as glTF has it.
struct SunLight {
    Engine::Color color;
    float intensity = 1.0f;
};

struct Node {
    std::string name;
    Vector3 position;
    Engine::Quaternion rotation;
    Mesh mesh;
    std::optional<SunLight> light;
    std::vector<Node> children;

    Node& Add(Node child) { return children.emplace_back(std::move(child)); }
};

struct Model {
    std::vector<Material> materials;
    Node root;
    std::vector<std::pair<std::string, Engine::Color>> colourHints;  // e.g. the sky colour of an arena

    // The index of the material of that name, added on first use (so unused ones are never written).
    int Use(const Material& material);
};

// A node at position whose mesh is given in model space: stored relative to the node.
Node PartNode(std::string name, const Vector3& position, const Mesh& modelSpaceMesh);

}  // namespace Meshgen
