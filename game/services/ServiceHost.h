#pragma once
// Scene objects that shared services create for themselves to live on.
#include <string>
#include <typeinfo>

#include "engine/runtime/GameObject.h"

namespace Quarlow::Utils {

// The class name without namespaces ("Quarlow::Utils::Timing" → "Timing").
std::string ClassNameOf(const std::type_info& type);

struct HostOptions {
    bool hidden = true;
    bool survivesSceneChanges = false;
};

// A new object in the active scene carrying a new T.
template <class T>
T* CreateHost(std::string name, HostOptions options) {
    Engine::GameObject* object = Engine::GameObject::Create(std::move(name));
    object->SetHidden(options.hidden);
    if (options.survivesSceneChanges) object->DontDestroyOnLoad();
    return object->AddComponent<T>();
}

}  // namespace Quarlow::Utils
