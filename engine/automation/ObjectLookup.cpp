/*
 * Finds objects for scripts even when they are inactive, and words their state for failure
 * messages. The engine's own lookup goes first; only when it finds nothing are all objects walked.
 */
#include "engine/automation/ObjectLookup.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {

GameObject* FindObjectInAnyState(std::string_view nameOrPath) {
    if (GameObject* active = GameObject::Find(nameOrPath)) return active;
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    // "Canvas/Panel/Button" gives first = "Canvas"; without a slash, substr up to npos takes the
    // whole name.
    std::string_view first = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject& go) {
        if (found || go.name() != first) return;
        if (slash == std::string_view::npos) {
            // A path must start at a root object, from which the rest, such as "Panel/Button", is
            // looked up. A plain name matches at any depth.
            found = &go;
        } else if (!go.transform()->parent()) {
            if (Transform* t = go.transform()->Find(nameOrPath.substr(slash + 1))) found = t->gameObject();
        }
    });
    return found;
}

std::string DescribeObjectState(std::string_view nameOrPath) {
    GameObject* object = FindObjectInAnyState(nameOrPath);
    if (!object) return "no object named '" + std::string(nameOrPath) + "'";
    return object->activeInHierarchy() ? "active" : "inactive";
}

}  // namespace Engine
