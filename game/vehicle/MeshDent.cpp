/*
 * Dents a mesh by moving the vertices near a contact point. DentMesh rejects hits that cannot
 * matter, first by force and range, then by the mesh's bounds, and only then walks the vertices.
 * SlerpDirection picks each vertex's push direction, between away from the contact and towards the
 * car's vertical axis. Distances are measured in world space, while the moves are written back in
 * the car's frame.
 */
#include "game/vehicle/MeshDent.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::Quaternion;
using Engine::Vector3;

Vector3 SlerpDirection(const Vector3& from, const Vector3& to, float t) {
    const Vector3 a = from.normalized(), b = to.normalized();
    t = Engine::Mathf::Clamp01(t);
    if (a == Vector3::zero || t >= 1.0f) return b == Vector3::zero ? a : b;
    if (b == Vector3::zero || t <= 0.0f) return a;
    // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const float theta = std::acos(Engine::Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
    if (theta < 1e-4f) return a;
    if (Engine::Mathf::PI - theta < 1e-4f) {
        // Opposite directions span no plane: turn about any axis square to them.
        const Vector3 helper = std::abs(a.x) < 0.9f ? Vector3::right : Vector3::up;
        return Quaternion::AngleAxis(theta * t * Engine::Mathf::Rad2Deg, Vector3::Cross(a, helper)) * a;
    }
    const float s = std::sin(theta);
    // Halfway between square directions both weights are sin 45 / sin 90, about 0.707, which gives
    // a unit vector at 45 degrees. The division by s is why near-equal and near-opposite
    // directions are handled earlier.
    return (a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s)).normalized();
}

bool DentMesh(Engine::MeshFilter& holder, const DentedCar& car, const Vector3& origin, float force, const DentSettings& settings) {
    const float push = settings.maxMoveDelta * Engine::Mathf::Clamp01(force);
    // Written as negated comparisons so that a NaN force or range is turned away too.
    if (!(force > 0.0f) || !std::isfinite(push) || !(settings.sqrRange > 0.0f)) return false;
    const std::shared_ptr<Engine::Mesh> source = holder.sharedMesh();
    if (!source || source->isMissing()) return false;

    const Vector3 holderPosition = holder.transform()->position();
    const Quaternion holderRotation = holder.transform()->rotation();
    // Every vertex lies in the mesh's bounds: a contact out of their reach leaves the mesh alone.
    const Engine::Bounds& bounds = source->bounds();
    const Vector3 centre = holderPosition + holderRotation * Vector3::Scale(bounds.center, car.localScale);
    // Half the scaled box's diagonal plus the range: extents of (2, 1, 2) at scale 1 with a
    // squared range of 0.25 reach 3 + 0.5 = 3.5.
    const float reach = Vector3::Scale(bounds.extents, car.localScale).magnitude() + std::sqrt(settings.sqrRange);
    if ((centre - origin).sqrMagnitude() > reach * reach) return false;
    const Quaternion toCar = Quaternion::Inverse(car.rotation);
    const std::vector<Vector3>& vertices = source->vertices();
    std::vector<Vector3> dented;  // copied at the first vertex that moves
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 world = holderPosition + holderRotation * Vector3::Scale(vertices[i], car.localScale);
        const Vector3 offset = world - origin;
        const float sqrDistance = offset.sqrMagnitude();
        if (!(sqrDistance < settings.sqrRange)) continue;
        // Fades with the squared distance: at half the range the push is still 1 - 0.25 = 0.75 of
        // full.
        const float falloff = 1.0f - Engine::Mathf::Clamp01(sqrDistance / settings.sqrRange);
        // A vertex right at the contact point has no "away" direction: it is pushed towards the axis.
        const Vector3 towardsAxis{car.position.x - world.x, 0.0f, car.position.z - world.z};
        const Vector3 direction = SlerpDirection(offset, towardsAxis, settings.impactDirManipulator);
        // Happens when the vertex sits on both the contact point and the car's axis.
        if (direction == Vector3::zero) continue;
        if (dented.empty()) dented = vertices;
        dented[i] += toCar * direction * (push * falloff);
    }
    if (dented.empty()) return false;

    const std::shared_ptr<Engine::Mesh>& own = holder.mesh();
    own->MarkDynamic();
    own->SetVertices(std::move(dented));
    own->RecalculateBounds();
    return true;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
