/*
 * Registers materials by name and places model-space meshes under nodes.
 */
#include "tools/meshgen/Model.h"

#include <algorithm>

namespace Meshgen {

// Only the name is compared: a second material with a known name gets the first one's index, and
// its own colours are ignored.
int Model::Use(const Material& material) {
    const auto found = std::find_if(materials.begin(), materials.end(),
                                    [&](const Material& m) { return m.name == material.name; });
    if (found != materials.end()) return static_cast<int>(found - materials.begin());
    materials.push_back(material);
    return static_cast<int>(materials.size() - 1);
}

// With the node at x = 2, a corner at x = 3 is stored as 1.
Node PartNode(std::string name, const Vector3& position, const Mesh& modelSpaceMesh) {
    Node node{std::move(name), position};
    node.mesh = modelSpaceMesh.Translated(-position);
    return node;
}

}  // namespace Meshgen
