#pragma once
// Base of every component. Override the hooks you need; the frame loop skips hooks a component
// does not override, so idle components cost nothing per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

namespace Engine {

class GameObject;
class Transform;
struct Collision;
class Collider;

enum HookBits : uint8_t {
    HookUpdate = 1 << 0,
    HookFixedUpdate = 1 << 1,
    HookLateUpdate = 1 << 2,
    HookOnGUI = 1 << 3,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    // Kept here rather than asked of the object: it is read on nearly every use of a component.
    Transform* transform() const { return transform_; }
    const std::string& name() const;

    // Behaviour switch: a disabled component gets no per-frame hooks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines run while the host lives and its object is active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { hooks_ &= ~HookUpdate; }
    virtual void FixedUpdate() { hooks_ &= ~HookFixedUpdate; }
    virtual void LateUpdate() { hooks_ &= ~HookLateUpdate; }
    virtual void OnGUI() { hooks_ &= ~HookOnGUI; }
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnDestroy() {}
    // Scene load notification for components that asked for it (see SceneManager).

    // Component type name, used by the registry, logs and the console.
    virtual const char* TypeName() const { return "Component"; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, set on attaching
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint8_t hooks_ = HookUpdate | HookFixedUpdate | HookLateUpdate | HookOnGUI;
    int listSlot_[4] = {-1, -1, -1, -1};
    std::vector<std::shared_ptr<RoutineTask>> routines_;
};

}  // namespace Engine
