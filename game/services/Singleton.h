#pragma once
// Single-instance component bases, over the component class T (class T : public Singleton<T>).
// The instance lives on a scene object named "<T> (singleton)", found by name or created.
#include <atomic>
#include <string>
#include <typeinfo>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "game/services/ServiceHost.h"

namespace Quarlow::Utils {
namespace detail {

template <class T>
T* FindOrCreateSingleton(bool survivesSceneChanges) {
    const std::string name = ClassNameOf(typeid(T)) + " (singleton)";
    Engine::GameObject* object = Engine::GameObject::Find(name);
    if (!object) {
        object = Engine::GameObject::Create(name);
        if (survivesSceneChanges) object->DontDestroyOnLoad();
    }
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
}

// The stored instance, cleared by the instance's own destruction. Atomic so that other threads
// may ask whether there is one (MainThreadDispatcher's queues); lookups are main-thread only.
template <class T, bool SurvivesSceneChanges>
class StoredSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (!instance.load()) instance.store(FindOrCreateSingleton<T>(SurvivesSceneChanges));
        return static_cast<T*>(instance.load());
    }

protected:
    ~StoredSingleton() override {
        StoredSingleton* self = this;
        instance.compare_exchange_strong(self, nullptr);
    }
    static bool HasInstance() { return instance.load() != nullptr; }

private:
    static inline std::atomic<StoredSingleton*> instance{nullptr};
};

}  // namespace detail

// Kept across scene changes when it creates its object.
template <class T>
class Singleton : public detail::StoredSingleton<T, true> {
public:
    static bool IsValueCreated() { return detail::StoredSingleton<T, true>::HasInstance(); }
    static T* Initialize() { return detail::StoredSingleton<T, true>::Instance(); }
};

// Looked up again once its object is gone; an object it creates belongs to the active scene.
template <class T>
class SceneSingleton : public detail::StoredSingleton<T, false> {};

// Looked up once, on first access (thread-safe), and never again: nullptr once that instance
// has been destroyed.
template <class T>
class LazySingleton : public Engine::Component {
public:
    static T* Instance() {
        static const Engine::Ref<T> instance(detail::FindOrCreateSingleton<T>(true));
        return instance.Get();
    }
};

}  // namespace Quarlow::Utils
