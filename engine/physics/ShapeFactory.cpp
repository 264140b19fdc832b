/*
 * Turns a collider's description and its object's scale into a Bullet shape, a volume and the
 * shape's offset. BuildShape drops the record's old mesh copy, then builds by kind: primitives and
 * hulls hold their own data, while a concave mesh reads arrays that stay in the record. The scale
 * is baked into sizes and vertices, so a new scale means building again.
 */
#include "engine/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Simulation.h"

namespace Engine::PhysicsDetail {
namespace {

// Floor for half extents and radii, so a flat or zero-scaled collider still gets some thickness.
constexpr float kMinExtent = 1e-4f;
// Bullet grows a hull by its margin; keep that small so a hull is about as big as its mesh.
constexpr float kHullMargin = 0.01f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

// `cylinder` is the length between the two cap centres, as Bullet counts it, not the full height.
std::unique_ptr<btCollisionShape> Capsule(float radius, float cylinder, int direction) {
    switch (direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// Takes the bounding box's volume, which overstates a hull that does not fill its box.
float AabbVolume(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 d = hi - lo;
    return std::max(kMinExtent, d.x() * d.y() * d.z());
}

}  // namespace

bool BuildShape(const ColliderShape& desc, const Vector3& scale, bool movable, ColliderRecord& record, btTransform& offset) {
    const Vector3 s = Abs(scale);
    offset.setIdentity();
    // The signed scale is used here, so mirroring moves the centre to the other side: x = 1 at
    // scale -2 gives -2.
    offset.setOrigin(ToBt(Vector3::Scale(scale, desc.center)));
    record.meshInterface.reset();
    record.meshVertices.clear();
    record.meshIndices.clear();
    using Kind = ColliderShape::Kind;
    switch (desc.kind) {
        case Kind::None: record.shape.reset(); return false;
        case Kind::Box: {
            Vector3 half = Vector3::Max(Abs(Vector3::Scale(desc.size, s)) * 0.5f, {kMinExtent, kMinExtent, kMinExtent});
            record.shape = std::make_unique<btBoxShape>(ToBt(half));
            record.volume = 8.0f * half.x * half.y * half.z;
            return true;
        }
        case Kind::Sphere: {
            // A Bullet sphere stays round, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // becomes 1.5.
            float r = std::max(kMinExtent, std::fabs(desc.radius) * MaxOf(s));
            record.shape = std::make_unique<btSphereShape>(r);
            record.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
            return true;
        }
        case Kind::Capsule: {
            int axis = std::clamp(desc.direction, 0, 2);
            float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            float r = std::max(kMinExtent, std::fabs(desc.radius) * across);
            // The height includes both caps. At unit scale, height 2 with radius 0.5 leaves a
            // cylinder of 1; height 0.8 leaves none, and the capsule is a ball of radius 0.5.
            float cylinder = std::max(0.0f, std::fabs(desc.height) * s[axis] - 2.0f * r);
            record.shape = Capsule(r, cylinder, axis);
            record.volume = Mathf::PI * r * r * cylinder + 4.0f / 3.0f * Mathf::PI * r * r * r;
            return true;
        }
        case Kind::ConvexMesh:
        case Kind::ConcaveMesh: {
            if (!desc.mesh || desc.mesh->vertices.empty()) {
                record.shape.reset();
                return false;
            }
            const CollisionMesh& mesh = *desc.mesh;
            if (desc.kind == Kind::ConvexMesh || movable) {
                auto hull = std::make_unique<btConvexHullShape>();
                // `false` puts off the bounds update for each point; recalcLocalAabb does it once,
                // and AabbVolume depends on it.
                for (const Vector3& v : mesh.vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
                hull->setMargin(kHullMargin);
                hull->recalcLocalAabb();
                record.volume = AabbVolume(*hull);
                record.shape = std::move(hull);
                return true;
            }
            record.meshVertices.reserve(mesh.vertices.size() * 3);
            for (const Vector3& v : mesh.vertices) {
                Vector3 p = Vector3::Scale(v, scale);
                record.meshVertices.insert(record.meshVertices.end(), {p.x, p.y, p.z});
            }
            const int vertexCount = static_cast<int>(mesh.vertices.size());
            // An incomplete last triangle is dropped, and so is one that names a missing vertex,
            // since Bullet does not check indices.
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
                if (a >= static_cast<uint32_t>(vertexCount) || b >= static_cast<uint32_t>(vertexCount) || c >= static_cast<uint32_t>(vertexCount)) continue;
                record.meshIndices.insert(record.meshIndices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
            }
            if (record.meshIndices.empty()) {
                record.shape.reset();
                return false;
            }
            // Bullet keeps pointers into these vectors rather than copies, so they must stay
            // unchanged while the shape is in use.
            record.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(record.meshIndices.size() / 3), record.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                vertexCount, record.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            record.shape = std::make_unique<btBvhTriangleMeshShape>(record.meshInterface.get(), true, true);
            record.volume = 0.0f;
            return true;
        }
    }
    return false;
}

}  // namespace Engine::PhysicsDetail
