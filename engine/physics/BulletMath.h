#pragma once
// Internal: conversions between engine and Bullet math. Both use the same component order and
// quaternion formulas, so values pass through unchanged; the left-handed reading of the axes is
// only a convention of the engine.
#include <LinearMath/btTransform.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Pose.h"

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline btTransform ToBt(const Pose& pose) { return btTransform(ToBt(pose.rotation), ToBt(pose.position)); }

inline bool IsFinite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
inline bool IsFinite(const btQuaternion& q) {
    return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
inline bool IsFinite(const btTransform& t) { return IsFinite(t.getOrigin()) && IsFinite(t.getRotation()); }

}  // namespace Engine::PhysicsDetail
