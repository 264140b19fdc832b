#pragma once
// Base of scene objects and components, and the weak handle that reads as empty once its object
// has been destroyed. Objects are owned by the world; everything else holds a Ref.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class GameObject;

// Shared between an object and its handles, so a handle can outlive the object it points to.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return instanceId_; }
    // A destroyed object stays usable until the end of the frame, as handles to it do.
    bool IsAlive() const { return life_->alive; }
    bool IsDestroyPending() const { return destroyPending_; }

    // Deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

private:
    friend class World;
    std::shared_ptr<ObjectLife> life_;
    uint64_t instanceId_;
    bool destroyPending_ = false;
};

// A weak handle: empty when never set and once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : object_(other.RawPointer()), life_(other.LifeBlock()) {}

    void Reset(T* object = nullptr) {
        object_ = object;
        life_ = object ? static_cast<const Object*>(object)->Life() : nullptr;
    }
    T* Get() const { return object_ && life_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // For handle conversions only; may point at a dead object.
    T* RawPointer() const { return object_; }
    const std::shared_ptr<ObjectLife>& LifeBlock() const { return life_; }

private:
    T* object_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace Engine
