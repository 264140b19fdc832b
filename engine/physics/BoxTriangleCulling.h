#pragma once
// Internal: box-against-triangle contacts skip the GJK query when a separating axis (the
// triangle's normal or one of the box's own axes) shows the two farther apart than the query's
// reach. The query would find no point then, so what it reports is unchanged; a car's hull
// passing the arena's mounds and scenery meets many such triangles every step.
#include <memory>

class btCollisionConfiguration;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;

namespace Engine::PhysicsDetail {

// Registers the culling query for box/triangle pairs on `dispatcher`; keep the result for as long
// as the dispatcher is used.
std::unique_ptr<btCollisionAlgorithmCreateFunc> InstallBoxTriangleCulling(btCollisionDispatcher& dispatcher,
                                                                          btCollisionConfiguration& configuration);

}  // namespace Engine::PhysicsDetail
