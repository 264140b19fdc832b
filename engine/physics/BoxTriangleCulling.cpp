#include "engine/physics/BoxTriangleCulling.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// False when the box's core and the triangle are separated along the triangle's normal or a box
// axis by more than the GJK query's reach (both margins and the manifold's thresholds): the
// distance between two convex shapes is at least their gap along any axis.
bool MayReach(const btCollisionObjectWrapper& boxWrap, const btCollisionObjectWrapper& triangleWrap, const btManifoldResult& out) {
    const btPersistentManifold* manifold = out.getPersistentManifold();
    if (!manifold) return true;
    const auto& box = *static_cast<const btBoxShape*>(boxWrap.getCollisionShape());
    const auto& triangle = *static_cast<const btTriangleShape*>(triangleWrap.getCollisionShape());
    const btScalar reach = box.getMargin() + triangle.getMargin() + manifold->getContactBreakingThreshold() + out.m_closestPointDistanceThreshold;
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    // The triangle in the box's frame.
    const btTransform toBox = boxWrap.getWorldTransform().inverseTimes(triangleWrap.getWorldTransform());
    const btVector3 v[3] = {toBox * triangle.m_vertices1[0], toBox * triangle.m_vertices1[1], toBox * triangle.m_vertices1[2]};
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar lo = std::min({v[0][axis], v[1][axis], v[2][axis]}), hi = std::max({v[0][axis], v[1][axis], v[2][axis]});
        if (lo > half[axis] + reach || hi < -half[axis] - reach) return false;
    }
    btVector3 normal = (v[1] - v[0]).cross(v[2] - v[0]);
    const btScalar length = normal.length();
    if (!(length > SIMD_EPSILON)) return true;  // degenerate: the query judges
    normal /= length;
    const btScalar extent = std::fabs(normal.x()) * half.x() + std::fabs(normal.y()) * half.y() + std::fabs(normal.z()) * half.z();
    return std::fabs(normal.dot(v[0])) - extent <= reach;
}

class BoxTriangleAlgorithm final : public btConvexConvexAlgorithm {
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;
    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* out) override {
        const bool boxFirst = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
        if (!MayReach(boxFirst ? *body0 : *body1, boxFirst ? *body1 : *body0, *out)) return;
        btConvexConvexAlgorithm::processCollision(body0, body1, info, out);
    }
};

struct BoxTriangleCreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit BoxTriangleCreateFunc(const btConvexConvexAlgorithm::CreateFunc& general) : general(general) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxTriangleAlgorithm));
        return new (memory) BoxTriangleAlgorithm(ci.m_manifold, ci, body0, body1, general.m_pdSolver, general.m_numPerturbationIterations,
                                                 general.m_minimumPointsPerturbationThreshold);
    }
    const btConvexConvexAlgorithm::CreateFunc& general;
};

}  // namespace

std::unique_ptr<btCollisionAlgorithmCreateFunc> InstallBoxTriangleCulling(btCollisionDispatcher& dispatcher,
                                                                          btCollisionConfiguration& configuration) {
    // The configuration's own query for these pairs, for its depth solver and settings.
    auto* general = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    if (!general) return nullptr;
    auto culling = std::make_unique<BoxTriangleCreateFunc>(*general);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, culling.get());
    dispatcher.registerCollisionCreateFunc(TRIANGLE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, culling.get());
    return culling;
}

}  // namespace Engine::PhysicsDetail
