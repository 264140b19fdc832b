#pragma once
// A placed local frame: shapes are built in local coordinates and mapped through one of these.
// The axes always keep the orientation of (right, up, forward), so fronts stay fronts.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Meshgen {

struct Frame {
    Engine::Vector3 origin;
    Engine::Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    Engine::Vector3 operator()(const Engine::Vector3& p) const { return origin + x * p.x + y * p.y + z * p.z; }

    // The same axes at a point given in this frame.
    Frame Moved(const Engine::Vector3& local) const { return {(*this)(local), x, y, z}; }
    // This frame with its z axis turned onto its y axis (a lathe about it stands upright) or onto
    // its x axis (a loft along it runs sideways).
    Frame Upright() const { return {origin, -x, z, y}; }
    Frame Lying() const { return {origin, -z, y, x}; }

    static Frame At(const Engine::Vector3& origin) { return {origin}; }
    static Frame Rotated(const Engine::Vector3& origin, const Engine::Quaternion& rotation) {
        return {origin, rotation * Engine::Vector3::right, rotation * Engine::Vector3::up,
                rotation * Engine::Vector3::forward};
    }
    // Turned about the vertical by degrees (+90 turns forward into right).
    static Frame Yawed(const Engine::Vector3& origin, float degrees) {
        return Rotated(origin, Engine::Quaternion::Euler(0, degrees, 0));
    }
    // Local z along axis, local y as close to up as it can be.
    static Frame Along(const Engine::Vector3& origin, const Engine::Vector3& axis,
                       const Engine::Vector3& up = Engine::Vector3::up) {
        const Engine::Vector3 z = axis.normalized();
        Engine::Vector3 y = Engine::Vector3::ProjectOnPlane(up, z).normalized();
        if (y.sqrMagnitude() < 0.5f) y = Engine::Vector3::ProjectOnPlane(Engine::Vector3::forward, z).normalized();
        return {origin, Engine::Vector3::Cross(y, z), y, z};
    }
};

}  // namespace Meshgen
