/*
 * Answers rays against static triangle meshes from a small cached set of nearby triangles. Prepare
 * fills or keeps the set for a mesh serial, RayTest reads it, and Sweep discards entries that
 * Prepare has not marked since the previous sweep. Boxes and triangles are kept in the mesh's own
 * space, so rays are brought into that space and hit normals are turned back to world space.
 * Prepare must come before RayTest for the same serial, and its box must cover the rays.
 */
#include "engine/physics/GroundTriangles.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace Engine::PhysicsDetail {
namespace {

// Room round the wheels' rays when triangles are taken: a car at derby speed leaves it every few
// steps, and the box stays small enough that the triangles are quick to skip through.
constexpr btScalar kPadding = 1.5f;
// A ray meets a triangle a hair outside its edges (Bullet's edge tolerance): such triangles are
// tested too.
constexpr btScalar kTouch = 0.01f;

// The box in `toLocal`'s space that holds the world box [lo, hi].
void LocalBox(const btTransform& toLocal, const btVector3& lo, const btVector3& hi, btVector3& outLo, btVector3& outHi) {
    const btVector3 centre = toLocal * ((lo + hi) * 0.5f);
    const btVector3 half = (hi - lo) * 0.5f;
    // The absolute rotation gives the extents without transforming eight corners. Half sizes (1,
    // 2, 3) turned 90 degrees about y become (3, 2, 1). At other angles the result is larger than
    // the original box but still contains it.
    const btMatrix3x3 abs = toLocal.getBasis().absolute();
    const btVector3 extent(abs[0].dot(half), abs[1].dot(half), abs[2].dot(half));
    outLo = centre - extent;
    outHi = centre + extent;
}

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

bool Overlap(const btVector3& aLo, const btVector3& aHi, const btVector3& bLo, const btVector3& bHi) {
    // Boxes that merely touch count as overlapping. The box of a ray along an axis has no
    // thickness, so strict comparisons could lose hits.
    return aLo.x() <= bHi.x() && aHi.x() >= bLo.x() && aLo.y() <= bHi.y() && aHi.y() >= bLo.y() && aLo.z() <= bHi.z() &&
           aHi.z() >= bLo.z();
}

// Hits in the mesh's space reported to the caller as Bullet's mesh ray test reports them.
struct ReportInWorld final : btTriangleRaycastCallback {
    ReportInWorld(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                  const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, result.m_flags), result(result), object(object) {
        // Starting from the caller's closest fraction drops triangles farther away than a hit
        // already found on another object.
        m_hitFraction = result.m_closestHitFraction;
    }
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        const btVector3 hitNormalWorld = object.getWorldTransform().getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult ray(&object, &shapeInfo, hitNormalWorld, hitFraction);
        // True says the normal is already in world space. The returned fraction becomes the new
        // limit, so later triangles have to be nearer to be reported.
        return result.addSingleResult(ray, true);
    }
    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject& object;
};

}  // namespace

bool GroundTriangles::Serves(const btCollisionObject& object) {
    // The shape type test is also what makes the cast to btConcaveShape in Prepare valid.
    return object.isStaticObject() && object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

GroundTriangles::Mesh* GroundTriangles::Find(uint64_t serial) {
    for (Mesh& mesh : meshes_)
        if (mesh.serial == serial) return &mesh;
    return nullptr;
}

const GroundTriangles::Mesh* GroundTriangles::Find(uint64_t serial) const {
    // The cast only shares the search with the other overload; the lookup changes nothing.
    return const_cast<GroundTriangles*>(this)->Find(serial);
}

void GroundTriangles::Prepare(const btCollisionObject& object, uint64_t serial, const btVector3& lo, const btVector3& hi) {
    btVector3 localLo, localHi;
    LocalBox(object.getWorldTransform().inverse(), lo, hi, localLo, localHi);
    Mesh* mesh = Find(serial);
    if (!mesh) {
        mesh = &meshes_.emplace_back();
        mesh->serial = serial;
    } else if (Inside(localLo, localHi, mesh->lo, mesh->hi)) {
        // Keeping the old triangles still needs the mark, or the next Sweep would drop them.
        mesh->used = true;
        return;
    }
    mesh->used = true;
    // Padding is added to the stored box, not to the one compared above. Rays spanning x 0 to 4
    // fetch triangles for -1.5 to 5.5, and these serve until a later box leaves that range.
    mesh->lo = localLo - btVector3(kPadding, kPadding, kPadding);
    mesh->hi = localHi + btVector3(kPadding, kPadding, kPadding);
    mesh->triangles.clear();
    struct Collect final : btTriangleCallback {
        std::vector<Triangle>* out = nullptr;
        void processTriangle(btVector3* v, int partId, int triangleIndex) override {
            // The first vertex seeds the box and the other two grow it.
            Triangle t{{v[0], v[1], v[2]}, v[0], v[0], partId, triangleIndex};
            for (const btVector3& p : {v[1], v[2]}) t.lo.setMin(p), t.hi.setMax(p);
            // Widening also gives thickness to a triangle lying flat in an axis plane, whose box
            // would otherwise have none.
            t.lo -= btVector3(kTouch, kTouch, kTouch);
            t.hi += btVector3(kTouch, kTouch, kTouch);
            out->push_back(t);
        }
    } collect;
    collect.out = &mesh->triangles;
    static_cast<const btConcaveShape*>(object.getCollisionShape())->processAllTriangles(&collect, mesh->lo, mesh->hi);
}

void GroundTriangles::Sweep() {
    // Marks are cleared after the removal, so an entry survives the next call only if Prepare
    // touches it in between.
    std::erase_if(meshes_, [](const Mesh& mesh) { return !mesh.used; });
    for (Mesh& mesh : meshes_) mesh.used = false;
}

void GroundTriangles::RayTest(const btCollisionObject& object, uint64_t serial, const btVector3& from, const btVector3& to,
                              btCollisionWorld::RayResultCallback& result) const {
    const Mesh* mesh = Find(serial);
    // A mesh that was not prepared reports no hit rather than falling back to a full test.
    if (!mesh) return;
    const btTransform toLocal = object.getWorldTransform().inverse();
    // A rigid transform keeps proportions along the ray, so the hit fraction found in mesh space
    // holds unchanged in the world.
    const btVector3 fromLocal = toLocal * from, toLocalPoint = toLocal * to;
    btVector3 lo = fromLocal, hi = fromLocal;
    lo.setMin(toLocalPoint), hi.setMax(toLocalPoint);
    ReportInWorld report(fromLocal, toLocalPoint, result, object);
    for (const Triangle& t : mesh->triangles) {
        if (!Overlap(lo, hi, t.lo, t.hi)) continue;
        // Bullet's callback takes a non-const pointer, so it gets a copy and the cached vertices
        // stay const.
        btVector3 vertices[3] = {t.vertices[0], t.vertices[1], t.vertices[2]};
        report.processTriangle(vertices, t.part, t.index);
    }
}

}  // namespace Engine::PhysicsDetail
