#pragma once
// One arena's template from its model. The node tree is built in the engine with static mesh
// colliders, ArenaManager's own run drops the start positions onto the ground, and the result is
// written:
//
//   root                     ArenaManager (positions pos0.., mapCenter, ArenaName)
//     every node with a mesh MeshFilter + MeshRenderer, and a static MeshCollider of its triangles
//       (ground, ramps, breakable pieces) or, for walls and obstacles, one child "Collider_n"
//       with a BoxCollider round each connected piece of the mesh (see CollisionBoxes.h)
//     Start_0 .. Start_n     the start positions, renamed pos0 .. posn and dropped
//     MapCenter              the centre marker
//     Sun                    a directional light with soft shadows
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Model.h"
#include "tools/templates/Catalog.h"

namespace Templates {

// The least start positions an arena needs: one per seat of a full match.
inline constexpr int kMinStartPositions = 6;

// modelPath: the model's path in the arenas bundle. Needs a running Runtime with a PhysicsWorld;
// throws std::runtime_error when the model has too few start positions or no map centre.
nlohmann::json ArenaTemplate(const Engine::Model& model, const std::string& modelPath, const CatalogEntry& entry);

}  // namespace Templates
