#pragma once
// Internal: box-against-triangle-mesh contacts skip a triangle before Bullet builds its
// per-triangle query when a separating axis (the triangle's normal or one of the box's axes)
// shows the two farther apart than the query's reach. That query would find no point then, so
// what is reported is unchanged; a car's hull near the arena's mounds and scenery meets many
// such triangles every step.
#include <memory>

class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;

namespace Engine::PhysicsDetail {

// Registers the culling algorithm for box/triangle-mesh pairs on `dispatcher`; keep the result
// for as long as the dispatcher is used.
struct BoxMeshCulling {
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxFirst, meshFirst;
};
BoxMeshCulling InstallBoxTriangleCulling(btCollisionDispatcher& dispatcher);

}  // namespace Engine::PhysicsDetail
