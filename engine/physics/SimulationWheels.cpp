// The ray-cast wheels: ground queries, suspension and tyre forces (the model is in
// WheelCollider.h and TyreModel.h).
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Simulation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TyreModel.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/GameObject.h"

namespace Engine::PhysicsDetail {
namespace {

// Every object whose box meets the box of the body's wheel rays, but the body's own.
struct GroundCandidates final : btBroadphaseAabbCallback {
    const BodyRecord* self = nullptr;
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
        if (!owner || owner->body == self) return true;
        if (owner->collider && (owner->collider->trigger() || owner->collider->body == self)) return true;
        out->push_back(object);
        return true;
    }
};

// The shape serial of a static collider's own object.
uint64_t MeshSerial(const btCollisionObject& object) {
    return static_cast<const ObjectOwner*>(object.getUserPointer())->collider->shapeSerial;
}

// The nearest hit on a collider the wheel's layer touches.
struct WheelRay final : btCollisionWorld::RayResultCallback {
    const BodyRecord* self = nullptr;
    uint32_t layers = ~0u;
    btVector3 normal{0, 1, 0};
    ColliderRecord* collider = nullptr;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = Simulation::ColliderOf(r.m_collisionObject, child);
        if (!c || c->trigger() || c->body == self || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (!((layers >> (static_cast<unsigned>(c->layer) & 31u)) & 1u)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        return r.m_hitFraction;
    }
};

// Shares the body's mass out over its wheels (positions relative to the centre of mass, body
// axes) with the smallest spread that balances about the centre of mass on the ground plane.
void ShareMass(const std::vector<btVector3>& points, float mass, std::vector<float>& out) {
    const size_t n = points.size();
    out.assign(n, mass / static_cast<float>(n));
    if (n < 3) return;
    double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
    for (const btVector3& p : points) {
        sx += p.x(), sz += p.z(), sxx += p.x() * p.x(), sxz += p.x() * p.z(), szz += p.z() * p.z();
    }
    double a[3][3] = {{double(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                 a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (std::fabs(det) < 1e-9) return;
    // λ = A⁻¹ (M, 0, 0): the first column of the inverse times M.
    double l0 = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det * mass;
    double l1 = -(a[1][0] * a[2][2] - a[1][2] * a[2][0]) / det * mass;
    double l2 = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det * mass;
    auto share = [&](size_t i) { return std::max(0.0, l0 + l1 * points[i].x() + l2 * points[i].z()); };
    double total = 0;
    for (size_t i = 0; i < n; ++i) total += share(i);
    if (total <= 0) return;
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(share(i) / total * mass);
}

// The wheel's share of the body as felt along `direction` at `arm` from the centre of mass: a
// push there also turns the body, which gives way more the farther the push is off centre.
float FeltMass(const BodyRecord& body, const btVector3& arm, const btVector3& direction, float share) {
    const btRigidBody& rb = *body.body;
    btVector3 k = arm.cross(direction);
    float turn = k.dot(rb.getInvInertiaTensorWorld() * k);
    return share / (1.0f + rb.getMass() * turn);
}

}  // namespace

void Simulation::StepWheels(float dt) {
    auto& ground = wheelScratch_.ground;
    auto& frames = wheelScratch_.frames;
    auto& points = wheelScratch_.points;
    auto& shares = wheelScratch_.shares;
    for (auto& body : bodies_) {
        if (body->wheels.empty()) continue;
        btRigidBody& rb = *body->body;
        if (!rb.isActive()) {
            bool wake = false;
            for (ColliderRecord* w : body->wheels) {
                wake |= w->wheel->motorTorque != 0.0f || w->wheel->brakeTorque < w->wheel->lastBrake_;
                w->wheel->lastBrake_ = w->wheel->brakeTorque;
            }
            if (!wake) continue;
            rb.activate(true);
        }
        const btTransform objectPose = body->ObjectPose();
        const Transform* bodyTransform = body->component->transform();
        frames.clear();
        points.clear();
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (ColliderRecord* w : body->wheels) {
            Pose rel = PoseInFrame(w->component->transform(), bodyTransform);
            btVector3 local = ToBt(rel.TransformPoint(w->wheel->center));
            WheelFrame frame{objectPose * local, objectPose.getRotation() * ToBt(rel.rotation), std::fabs(rel.scale.y)};
            btVector3 down = quatRotate(frame.rotation, btVector3(0, -1, 0));
            btVector3 end = frame.centre + down * ((w->wheel->suspensionDistance + w->wheel->radius) * frame.scale);
            lo.setMin(frame.centre), lo.setMin(end), hi.setMax(frame.centre), hi.setMax(end);
            frames.push_back(frame);
            points.push_back(local - ToBt(body->com));
        }
        ShareMass(points, body->component->isKinematic() ? 0.0f : std::max(body->carriedMass, 1e-7f), shares);
        ground.clear();
        GroundCandidates candidates;
        candidates.self = body.get();
        candidates.out = &ground;
        broadphase_->aabbTest(lo, hi, candidates);
        for (btCollisionObject* object : ground)
            if (GroundTriangles::Serves(*object)) body->wheelGround.Prepare(*object, MeshSerial(*object), lo, hi);
        body->wheelGround.Sweep();
        wheelScratch_.locked.clear();
        bool othersHold = false;
        for (ColliderRecord* w : body->wheels) othersHold |= w->wheel->locked_;
        for (size_t i = 0; i < body->wheels.size(); ++i) {
            WheelCollider& wheel = *body->wheels[i]->wheel;
            wheel.sprungMass_ = shares[i];
            StepWheel(*body, *body->wheels[i], frames[i].centre, frames[i].rotation, frames[i].scale, dt, ground, othersHold);
        }
        if (!wheelScratch_.locked.empty()) HoldLockedWheels(*body, dt);
    }
}

// Each tyre above held only its own share of the body. Where wheels are locked by their brakes
// near standstill, their contacts should not slip at all, whatever the other wheels give (a car
// with the handbrake on holds on a slope although its front wheels roll): predict the body's
// motion after this step from every force on it so far and gravity, then a few Gauss-Seidel
// passes over the locked contacts add the impulse that stops each one's slip against the whole
// body's mass there, each wheel's total kept within its friction ellipse and its brake.
void Simulation::HoldLockedWheels(BodyRecord& body, float dt) {
    constexpr int kIterations = 4;
    btRigidBody& rb = *body.body;
    const float invMass = rb.getInvMass();
    if (invMass <= 0.0f || dt <= 0.0f) return;
    const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
    const btVector3 com = rb.getCenterOfMassPosition();
    const btVector3 gravity = body.component->useGravity() ? world_->getGravity() : btVector3(0, 0, 0);
    btVector3 v = rb.getLinearVelocity() + (rb.getTotalForce() * invMass + gravity) * dt;
    btVector3 w = rb.getAngularVelocity() + invInertia * rb.getTotalTorque() * dt;
    auto& locked = wheelScratch_.locked;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (LockedWheel& c : locked) {
            const btVector3 rp = c.point - com, ra = c.at - com;
            const btVector3 slip = v + w.cross(rp) - c.groundVelocity;
            const btVector3 kf = invInertia * ra.cross(c.forwardDir), ks = invInertia * ra.cross(c.sidewaysDir);
            const float massF = invMass + rp.cross(c.forwardDir).dot(kf);
            const float massS = invMass + rp.cross(c.sidewaysDir).dot(ks);
            if (massF <= 1e-9f || massS <= 1e-9f) continue;
            const float baseF = c.forward * dt, baseS = c.sideways * dt;
            float jf = baseF + c.addedForward - slip.dot(c.forwardDir) / massF;
            float js = baseS + c.addedSideways - slip.dot(c.sidewaysDir) / massS;
            const float capF = c.forwardCap * dt, capS = c.sidewaysCap * dt;
            jf = std::clamp(jf, -capF, capF);
            js = std::clamp(js, -capS, capS);
            const float peakF = c.forwardPeak * dt, peakS = c.sidewaysPeak * dt;
            if (peakF > 0.0f && peakS > 0.0f) {
                const float use = (jf / peakF) * (jf / peakF) + (js / peakS) * (js / peakS);
                if (use > 1.0f) {
                    const float k = 1.0f / std::sqrt(use);
                    jf *= k;
                    js *= k;
                }
            }
            const float df = jf - baseF - c.addedForward, ds = js - baseS - c.addedSideways;
            c.addedForward += df;
            c.addedSideways += ds;
            v += (c.forwardDir * df + c.sidewaysDir * ds) * invMass;
            w += kf * df + ks * ds;
        }
    }
    for (const LockedWheel& c : locked) {
        const btVector3 force = (c.forwardDir * c.addedForward + c.sidewaysDir * c.addedSideways) / dt;
        if (force.isZero()) continue;
        rb.applyCentralForce(force);
        rb.applyTorque((c.at - com).cross(force));
        if (c.ground) {
            c.ground->body->applyCentralForce(-force);
            c.ground->body->applyTorque((c.point - c.ground->body->getCenterOfMassPosition()).cross(-force));
            c.ground->body->activate();
        }
    }
}

void Simulation::StepWheel(BodyRecord& body, ColliderRecord& record, const btVector3& centre, const btQuaternion& rotation,
                      float scale, float dt, const std::vector<btCollisionObject*>& ground, bool othersHold) {
    WheelCollider& w = *record.wheel;
    w.lastBrake_ = w.brakeTorque;
    const float r = std::max(1e-3f, w.radius * scale);
    const float travel = std::max(0.0f, w.suspensionDistance * scale);
    const btVector3 up = quatRotate(rotation, btVector3(0, 1, 0));
    const btVector3 from = centre, to = centre - up * (travel + r);

    WheelRay ray;
    ray.self = &body;
    ray.layers = filter_.MaskFor(w.gameObject()->layer());
    btVector3 rayLo = from, rayHi = from;
    rayLo.setMin(to), rayHi.setMax(to);
    const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
    for (btCollisionObject* object : ground) {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(rayLo, rayHi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
        if (GroundTriangles::Serves(*object)) body.wheelGround.RayTest(*object, MeshSerial(*object), from, to, ray);
        else btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, object->getCollisionShape(), object->getWorldTransform(), ray);
    }

    TyreInput in;
    in.dt = dt;
    in.radius = r;
    in.inertia = std::max(1e-3f, 0.5f * w.mass * r * r);
    in.omega = w.omega_;
    in.motorTorque = Mathf::IsFinite(w.motorTorque) ? w.motorTorque : 0.0f;
    in.brakeTorque = Mathf::IsFinite(w.brakeTorque) ? w.brakeTorque : 0.0f;
    in.dampingRate = w.wheelDampingRate;
    in.forward = w.forwardFriction;
    in.sideways = w.sidewaysFriction;

    const bool dynamic = !body.component->isKinematic();
    const btVector3 gravity = body.component->useGravity() ? world_->getGravity() : btVector3(0, 0, 0);
    TyreOutput out;
    if (!ray.hasHit()) {
        w.grounded_ = false;
        w.compression_ = 0.0f;
        out = SolveTyre(in);
    } else {
        const float distance = ray.m_closestHitFraction * (travel + r);
        const float x = std::clamp(travel - (distance - r), 0.0f, travel);
        btVector3 n = ray.normal.normalized();
        if (n.dot(up) < 0.0f) n = -n;
        const btVector3 point = from + (to - from) * ray.m_closestHitFraction;
        BodyRecord* groundBody = BodyOf(ray.m_collisionObject);
        btVector3 relative = body.PointVelocity(point);
        if (groundBody && groundBody->body) relative -= groundBody->PointVelocity(point);
        const float closing = -relative.dot(n);

        const float share = w.sprungMass_;
        const JointSpring& spring = w.suspensionSpring;
        const btVector3 arm = point - body.body->getCenterOfMassPosition();
        const float massN = FeltMass(body, arm, n, share);
        float damper = spring.damper * closing;
        const float damperCap = massN * std::fabs(closing) / dt;
        damper = std::clamp(damper, -damperCap, damperCap);
        float load = std::max(0.0f, share * gravity.length() + spring.spring * (x - spring.targetPosition * travel) + damper);
        if (distance <= r && closing > 0.0f) load += massN * closing / dt;  // at the end of its travel

        btVector3 heading = quatRotate(rotation, btVector3(std::sin(w.steerAngle * Mathf::Deg2Rad), 0, std::cos(w.steerAngle * Mathf::Deg2Rad)));
        btVector3 f = heading - n * heading.dot(n);
        if (f.length2() < 1e-8f) {
            btVector3 q;
            btPlaneSpace1(n, f, q);
        }
        f.normalize();
        const btVector3 s = n.cross(f);
        in.load = load;
        in.forwardMass = dynamic ? FeltMass(body, arm, f, share) : 0.0f;
        in.sidewaysMass = dynamic ? FeltMass(body, arm, s, share) : 0.0f;
        // While other wheels of the body are locked they hold the body (HoldLockedWheels), so a
        // free wheel does not spin itself up against its share of the pull.
        in.forwardHold = othersHold && !w.locked_ ? 0.0f : share * gravity.dot(f);
        in.sidewaysHold = share * gravity.dot(s);
        in.forwardSpeed = relative.dot(f);
        in.sidewaysSpeed = relative.dot(s);
        out = SolveTyre(in);
        // A kinematic body is held by whatever moves it: its grounded wheels roll with the ground
        // and neither the motor nor the brake spins them (a frozen car revving at the start line
        // must not leave with its wheels already over the rev limit).
        if (!dynamic) out.omega = in.forwardSpeed / r;
        if (!std::isfinite(out.forwardForce) || !std::isfinite(out.sidewaysForce) || !std::isfinite(load)) {
            out = TyreOutput{};
            load = 0.0f;
        }
        if (dynamic) {
            btVector3 force = n * load + f * out.forwardForce + s * out.sidewaysForce;
            btVector3 base = centre - up * (travel * (1.0f - spring.targetPosition) + r);
            btVector3 at = base + up * (w.forceAppPointDistance * scale);
            body.body->applyCentralForce(force);
            body.body->applyTorque((at - body.body->getCenterOfMassPosition()).cross(force));
            const bool reacts = groundBody && groundBody->body && groundBody != &body && !groundBody->component->isKinematic();
            if (reacts) {
                groundBody->body->applyCentralForce(-force);
                groundBody->body->applyTorque((point - groundBody->body->getCenterOfMassPosition()).cross(-force));
                groundBody->body->activate();
            }
            if (out.locked) {
                const btVector3 groundVelocity = groundBody && groundBody->body ? groundBody->PointVelocity(point) : btVector3(0, 0, 0);
                wheelScratch_.locked.push_back({point, at, f, s, groundVelocity, reacts ? groundBody : nullptr, out.forwardForce,
                                                out.sidewaysForce, out.forwardCap, out.sidewaysCap, out.forwardPeak, out.sidewaysPeak});
            }
        }
        w.grounded_ = true;
        w.compression_ = x / std::max(scale, 1e-6f);
        w.groundDistance_ = distance / std::max(scale, 1e-6f);
        w.hit_ = {FromBt(point), FromBt(n), FromBt(f), FromBt(s), load, out.forwardSlip, out.sidewaysSlip, ray.collider->component};
    }
    w.locked_ = out.locked && dynamic;
    if (!std::isfinite(out.omega)) out.omega = 0.0f;
    w.omega_ = out.omega;
    w.spinAngle_ = std::fmod(w.spinAngle_ + out.omega * dt * Mathf::Rad2Deg, 360.0f);
}

}  // namespace Engine::PhysicsDetail
