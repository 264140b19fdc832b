#pragma once
// What a contact hook receives. Pointers stay valid for the rest of the frame (destruction is
// deferred); keep a Ref for longer.
#include <vector>

#include "engine/core/Vector3.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;          // unit, pointing from the other collider towards this one
    float separation = 0.0f; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a contact that has just begun.
struct Collision {
    // The other side: its collider, its rigid body (nullptr for static scenery), and the object
    // that moves it (the rigid body's object when there is one, otherwise the collider's).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other side's velocity minus this side's, both taken at the contact before the physics
    // step resolved it: a car driving into a wall at 10 m/s sees 10 m/s pointing back at it.
    Vector3 relativeVelocity;
    // Total impulse the step applied to this side to resolve the contact (N·s).
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace Engine
