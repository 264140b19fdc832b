#pragma once
// Internal: the Bullet side of the physics world. Components hold a pointer to their record;
// the scene owns every Bullet object and keeps records in registration order, so two runs that
// create the same things in the same order simulate bit for bit alike.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BoxTriangleCulling.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/GroundTriangles.h"
#include "engine/physics/Pose.h"
#include "engine/runtime/Object.h"

namespace Engine {
class Collider;
class Transform;
class HingeJoint;
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Engine::PhysicsDetail {

struct BodyRecord;

// What every Bullet object's user pointer points to.
struct ObjectOwner {
    BodyRecord* body = nullptr;          // a Rigidbody's object (compound of its colliders)
    ColliderRecord* collider = nullptr;  // a static or trigger collider's own object
};

struct ColliderRecord {
    Collider* component = nullptr;
    WheelCollider* wheel = nullptr;  // wheels have no shape: they query the ground
    uint64_t id = 0;
    BodyRecord* body = nullptr;      // attached body; nullptr for static scenery
    BodyRecord* weldedPart = nullptr; // the welded part this collider is on, carried by `body`
    ParentChain chain;
    uint64_t version = 0;            // transform version when the pose was last taken
    Vector3 builtScale;
    int layer = 0;                   // the object's layer when the broadphase last judged it
    bool dirty = true;               // shape or pose must be rebuilt
    std::unique_ptr<btCollisionShape> shape;
    uint64_t shapeSerial = 0;        // new with every shape built, never reused
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // static or trigger
    ObjectOwner owner;
    int childIndex = -1;             // in the body's compound
    btTransform offset = btTransform::getIdentity();     // shape in its object's frame
    btTransform localPose = btTransform::getIdentity();  // in the body's object frame, or the world
    float volume = 0.0f;
    bool trigger() const;
};

struct BodyRecord {
    Rigidbody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    std::vector<ColliderRecord*> children;  // compound child order
    std::vector<ColliderRecord*> triggers;
    std::vector<ColliderRecord*> wheels;
    GroundTriangles wheelGround;    // static mesh triangles round the wheels' rays
    ObjectOwner owner;
    Vector3 com;                    // local to the object, no scale
    btVector3 localInertia{1, 1, 1};
    float carriedMass = 0.0f;       // its own and its welded parts' (kg)
    uint64_t version = 0;           // transform version after the last sync
    bool dirty = true;              // compound and mass properties must be rebuilt
    bool inWorld = false;
    bool stateLogged = false;
    btTransform goodPose = btTransform::getIdentity();  // the last finite pose
    btVector3 stepLinear{0, 0, 0}, stepAngular{0, 0, 0};  // velocities before the step
    btTransform previousPose = btTransform::getIdentity(); // for interpolation
    bool hasTargetPosition = false, hasTargetRotation = false;
    bool sweptThisStep = false;     // a kinematic body moved by MovePosition/MoveRotation
    btVector3 targetPosition{0, 0, 0};
    btQuaternion targetRotation = btQuaternion::getIdentity();
    float dampingStep = 0.0f;       // the step the damping factors were converted for
    // Set while a locked hinge welds this body into its carrier's compound (SimulationWelds.cpp):
    // its colliders, mass and motion are the carrier's, its object follows its parent.
    BodyRecord* carrier = nullptr;
    std::vector<BodyRecord*> welded;  // the parts this body carries

    // Object pose ↔ Bullet pose (the Bullet body sits at the centre of mass). A welded part's
    // pose and point velocities are its carrier's.
    btTransform ObjectPose() const;
    btTransform CarriedObjectPose() const;
    btTransform BodyPoseFor(const btTransform& objectPose) const;
    btVector3 PointVelocity(const btVector3& worldPoint) const;
};

struct JointRecord {
    HingeJoint* component = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    btJointFeedback feedback;  // forces of the last step, for the break report
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    btTransform frameA = btTransform::getIdentity();  // hinge frame in a's object frame
    btTransform frameB = btTransform::getIdentity();  // in b's object frame, or the world's
    bool framed = false;                              // frames taken (the angle's zero)
    bool dirty = true;
    bool broken = false;
    bool welded = false;                              // a is carried by b, no constraint
};

class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Registration, from the components' enable and disable hooks.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(HingeJoint& joint);
    void Remove(HingeJoint& joint);
    void ShapeChanged(ColliderRecord& record);
    void TriggerChanged(ColliderRecord& record);
    // New anchor, axis or bodies: the joint is made again, its angle zero where it is now.
    void JointMoved(JointRecord& record) { record.dirty = true, record.framed = false; }
    void TuneJoint(JointRecord& record);
    void JointChanged(JointRecord& record) { record.dirty = true; }
    void MaterialChanged(ColliderRecord& record);

    // Rigidbody settings.
    void ApplyMassProperties(BodyRecord& record);
    void ApplyMotionSettings(BodyRecord& record);
    void Reinsert(BodyRecord& record);
    void SetCenterOfMass(BodyRecord& record, const Vector3& com);
    void Teleport(BodyRecord& record, const btTransform& objectPose);
    // A welded part about to move on its own becomes a body on its joint again; one whose
    // settings no longer allow the weld too.
    void Unweld(BodyRecord& part);
    void RecheckWeld(BodyRecord& part);

    // Brings Bullet in line with the objects: attachments, shapes, poses moved by code.
    void Prepare();
    void Step(float dt);
    void Interpolate(float alpha);
    uint64_t StateHash() const;
    int bodyCount() const { return static_cast<int>(bodies_.size()); }

    btDiscreteDynamicsWorld& world() { return *world_; }
    CollisionFilter& filter() { return filter_; }
    // The collider a Bullet object (and compound child index) stands for; nullptr if none.
    static ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);
    static BodyRecord* BodyOf(const btCollisionObject* object);
    void IgnorePair(Collider& a, Collider& b, bool ignore);
    void SetLayersCollide(int a, int b, bool collide);
    bool HasInterpolatedBodies() const;
    // Drops cached contacts of the records' objects so new filter settings apply.
    void RefreshPairs(const ColliderRecord* a, const ColliderRecord* b);
    void RefreshAllPairs();
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

private:
    // Topology (SimulationTopology.cpp).
    void ResolveTopology();
    // The nearest unwelded body at or above `t`; `part` gets the nearest body of any kind.
    static BodyRecord* NearestBody(const Transform* t, BodyRecord** part = nullptr);
    void Attach(ColliderRecord& record, BodyRecord* body);
    void RebuildCollider(ColliderRecord& record);
    void RebuildBody(BodyRecord& record);
    void PlaceStatic(ColliderRecord& record);
    void RemoveFromWorld(ColliderRecord& record);
    void RemoveFromWorld(BodyRecord& record);
    // The step and poses (SimulationStep.cpp).
    void SyncFromObjects();
    void ApplyTargets();
    void PlaceAttachedTriggers();
    void GuardStates();
    void WriteBack();
    void WriteObjectPose(BodyRecord& record, const btTransform& objectPose);
    void SettleNestedBodies(float alpha);
    btTransform ShownPose(const BodyRecord& record, float alpha) const;
    void RecordVersions(BodyRecord& record);
    // Wheels (SimulationWheels.cpp).
    void StepWheels(float dt);
    void StepWheel(BodyRecord& body, ColliderRecord& wheel, const btVector3& centre, const btQuaternion& rotation, float scale,
                   float dt, const std::vector<btCollisionObject*>& ground, bool othersHold);
    void HoldLockedWheels(BodyRecord& body, float dt);
    // Joints (SimulationJoints.cpp).
    void BuildJoint(JointRecord& record);
    void DropJoint(JointRecord& record);
    void ApplyJointSprings();
    void CollectBrokenJoints();
    void DispatchBrokenJoints();
    // Welds (SimulationWelds.cpp).
    bool Weldable(const JointRecord& record) const;
    void Weld(JointRecord& record);
    void Unweld(JointRecord& record);
    void UnweldMovedParts();
    void UnweldPartsOf(BodyRecord& carrier);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    BoxMeshCulling boxMeshCulling_;  // before the dispatcher that uses it
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> overlapFilter_;
    CollisionFilter filter_;
    ContactReporter contacts_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<std::unique_ptr<ColliderRecord>> graveyard_;  // removed, shape still in a compound
    struct BrokenJoint {
        Ref<HingeJoint> joint;
        float force;
    };
    std::vector<BrokenJoint> broken_;
    struct WheelFrame {
        btVector3 centre;
        btQuaternion rotation;
        float scale;
    };
    // A grounded wheel kept stopped by its brake, with what its tyre gave so far this step.
    struct LockedWheel {
        btVector3 point;           // contact
        btVector3 at;              // where the tyre force acts
        btVector3 forwardDir, sidewaysDir;
        btVector3 groundVelocity;  // of the ground at the contact
        BodyRecord* ground;        // dynamic ground that takes the reaction, or null
        float forward, sideways;   // N
        float forwardCap, sidewaysCap, forwardPeak, sidewaysPeak;
        float addedForward = 0.0f, addedSideways = 0.0f;  // impulses on top of the first pass
    };
    // Reused every step so the wheels allocate nothing.
    struct WheelScratch {
        std::vector<LockedWheel> locked;
        std::vector<btCollisionObject*> ground;
        std::vector<WheelFrame> frames;
        std::vector<btVector3> points;
        std::vector<float> shares;
    } wheelScratch_;
    bool topologyDirty_ = true;
    uint64_t reparentingsSeen_ = ~uint64_t{0};  // parent chains are checked again after any reparenting
    uint64_t layerChangesSeen_ = ~uint64_t{0};  // and layers after any layer change
    float lastStep_ = 0.02f;
    uint64_t shapesBuilt_ = 0;
};

// The scene of the installed PhysicsWorld, or nullptr.
Simulation* CurrentSimulation();

}  // namespace Engine::PhysicsDetail
