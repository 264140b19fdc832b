/*
 * Replaces Bullet's box-against-triangle-mesh contact algorithm with one that tests each triangle
 * cheaply before the costly convex query. The installer registers two create functions, one for
 * each order of the pair, and Bullet calls them to build an algorithm for a pair. On each
 * collision pass the algorithm sets up the callback, aims it with the current transforms, and lets
 * the mesh feed it the triangles near the box. Triangles that survive the test go on to Bullet's
 * own callback, which adds contacts to the manifold that the callback holds.
 */
#include "engine/physics/BoxTriangleCulling.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// Bullet's triangle callback, but a triangle out of the box's reach is dropped first: the
// distance between two convex shapes is at least their gap along any axis.
class CullingTriangleCallback final : public btConvexTriangleCallback {
public:
    using btConvexTriangleCallback::btConvexTriangleCallback;

    // The box's core, the mesh's space seen from the box, and how far the per-triangle query
    // looks (both margins and the manifold's thresholds).
    void Aim(const btVector3& half, const btTransform& meshToBox, btScalar reach) {
        half_ = half;
        meshToBox_ = meshToBox;
        reach_ = reach;
    }

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        if (!MayReach(triangle)) return;
        btConvexTriangleCallback::processTriangle(triangle, partId, triangleIndex);
    }

private:
    bool MayReach(const btVector3* triangle) const {
        // Working in box space puts the box at the origin with its faces along the axes, so the
        // tests below need only its half extents.
        const btVector3 v[3] = {meshToBox_ * triangle[0], meshToBox_ * triangle[1], meshToBox_ * triangle[2]};
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar lo = std::min({v[0][axis], v[1][axis], v[2][axis]});
            const btScalar hi = std::max({v[0][axis], v[1][axis], v[2][axis]});
            // With a half extent of 1 and a reach of 0.1, a triangle spanning 1.2 to 3 on this
            // axis is dropped, while one starting at 1.05 is kept.
            if (lo > half_[axis] + reach_ || hi < -half_[axis] - reach_) return false;
        }
        // The face axes miss a large slanted triangle whose bounds overlap the box while its plane
        // passes well clear of it, so the normal is tried too.
        btVector3 normal = (v[1] - v[0]).cross(v[2] - v[0]);
        const btScalar length = normal.length();
        // Written as a negated comparison so that a NaN length also keeps the triangle.
        if (!(length > SIMD_EPSILON)) return true;  // degenerate: the query judges
        normal /= length;
        // This is how far the box extends along the normal: half extents (1, 2, 1) and normal
        // (0.6, 0.8, 0) give 0.6 + 1.6 = 2.2.
        const btScalar extent = std::fabs(normal.x()) * half_.x() + std::fabs(normal.y()) * half_.y() + std::fabs(normal.z()) * half_.z();
        // Any vertex gives the same plane distance. With an extent of 2.2, a plane 2.5 away leaves
        // a gap of 0.3, which a reach of 0.2 drops.
        return std::fabs(normal.dot(v[0])) - extent <= reach_;
    }

    btVector3 half_;
    btTransform meshToBox_;
    btScalar reach_ = 0;
};

// Bullet's convex-against-concave algorithm for a box, with the culling callback.
class BoxMeshAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                     const btCollisionObjectWrapper* body1, bool meshFirst)
        : btActivatingCollisionAlgorithm(ci, body0, body1), triangles_(ci.m_dispatcher1, body0, body1, meshFirst), meshFirst_(meshFirst) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* out) override {
        const btCollisionObjectWrapper* boxWrap = meshFirst_ ? body1 : body0;
        const btCollisionObjectWrapper* meshWrap = meshFirst_ ? body0 : body1;
        // The unchecked casts rely on the registration below, which ties this class to box and
        // triangle-mesh shapes, and on meshFirst_ matching the order of the bodies.
        const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const btScalar triangleMargin = mesh->getMargin();
        out->setPersistentManifold(triangles_.m_manifoldPtr);
        // Must come before the triangles are walked: it stores the wrappers and the result that
        // the callback uses, and computes the box's bounds in mesh space that are read below.
        triangles_.setTimeStepAndCounters(triangleMargin, info, boxWrap, meshWrap, out);
        triangles_.m_manifoldPtr->setBodies(boxWrap->getCollisionObject(), meshWrap->getCollisionObject());
        // The half extents leave out the box's margin, so it has to be part of the reach. Margins
        // of 0.04 each, a breaking threshold of 0.02 and no extra distance give 0.1; too small a
        // sum would lose contacts.
        triangles_.Aim(box->getHalfExtentsWithoutMargin(), boxWrap->getWorldTransform().inverseTimes(meshWrap->getWorldTransform()),
                       box->getMargin() + triangleMargin + triangles_.m_manifoldPtr->getContactBreakingThreshold() +
                           out->m_closestPointDistanceThreshold);
        mesh->processAllTriangles(&triangles_, triangles_.getAabbMin(), triangles_.getAabbMax());
        // Runs even when every triangle was culled, so that old points which have moved apart
        // leave the manifold.
        out->refreshContactPoints();
        // The wrappers belong to the caller and are valid just for this call, so the callback must
        // not keep them.
        triangles_.clearWrapperData();
    }

    // Only discrete stepping dispatches here.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return btScalar(1);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (triangles_.m_manifoldPtr) manifolds.push_back(triangles_.m_manifoldPtr);
    }

private:
    CullingTriangleCallback triangles_;
    bool meshFirst_;
};

struct BoxMeshCreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit BoxMeshCreateFunc(bool meshFirst) : meshFirst(meshFirst) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        // Larger than the dispatcher's pool elements (which its pool would not notice): from the
        // heap, which the dispatcher frees to when a pointer is not from its pool.
        void* memory = btAlignedAlloc(sizeof(BoxMeshAlgorithm), 16);
        // Built in place because Bullet runs an algorithm's destructor and releases its memory as
        // separate steps.
        return new (memory) BoxMeshAlgorithm(ci, body0, body1, meshFirst);
    }
    bool meshFirst;
};

}  // namespace

BoxMeshCulling InstallBoxTriangleCulling(btCollisionDispatcher& dispatcher) {
    // The dispatcher keeps raw pointers to these objects. Returning the struct moves only the
    // owners, so the registered addresses stay valid.
    BoxMeshCulling culling{std::make_unique<BoxMeshCreateFunc>(false), std::make_unique<BoxMeshCreateFunc>(true)};
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, culling.boxFirst.get());
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, culling.meshFirst.get());
    return culling;
}

}  // namespace Engine::PhysicsDetail
