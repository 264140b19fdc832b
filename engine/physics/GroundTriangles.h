#pragma once
// Internal: the triangles of static triangle meshes round one body's wheels. They are taken from
// the mesh's tree once for a box padded round the wheels' rays and kept while the rays stay inside
// it, so each wheel's ray tests a few nearby triangles instead of walking the tree every step.
// A ray test here gives what Bullet's own mesh ray test gives: the same triangles (a superset, in
// the tree's order), the same per-triangle maths and the same reported hit.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace Engine::PhysicsDetail {

class GroundTriangles {
public:
    // True for objects whose rays this can answer: static, unscaled-interface triangle meshes.
    static bool Serves(const btCollisionObject& object);

    // Called once a step per body before its wheels' rays: makes sure `object` (which Serves)
    // has its triangles round the world box [lo, hi]. `serial` names the mesh's current shape.
    void Prepare(const btCollisionObject& object, uint64_t serial, const btVector3& lo, const btVector3& hi);
    // Drops the meshes not prepared since the last call, so the cache holds only what is near.
    void Sweep();

    // Ray test of a prepared object, as btCollisionWorld::rayTestSingle would report it.
    void RayTest(const btCollisionObject& object, uint64_t serial, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;

private:
    struct Triangle {
        btVector3 vertices[3];
        btVector3 lo, hi;
        int part, index;
    };
    struct Mesh {
        uint64_t serial = 0;
        btVector3 lo, hi;  // the padded box the triangles were taken for, in the mesh's space
        std::vector<Triangle> triangles;
        bool used = true;
    };
    Mesh* Find(uint64_t serial);
    const Mesh* Find(uint64_t serial) const;

    std::vector<Mesh> meshes_;
};

}  // namespace Engine::PhysicsDetail
