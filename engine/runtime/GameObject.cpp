/*
 * Implements a scene object's activity, component attachment and searches. Activity is worked out
 * on demand by climbing the parents, so no cached state has to be kept in step with the hierarchy.
 * Name and tag searches go through the world's objects, while component searches walk the tree
 * below one object.
 */
#include "engine/runtime/GameObject.h"

#include "engine/runtime/World.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return World::Get().CreateObject(std::move(name)); }

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().OnActiveChanged(this);
}

void GameObject::DontDestroyOnLoad() { World::Get().MoveToPersistentScene(transform_->root()->gameObject()); }

bool GameObject::survivesSceneChanges() const { return scene_ == &World::Get().PersistentScene(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointers are set before the world hears of the component, so they are valid in
    // whatever it calls. A Transform's own transform_ points to itself.
    raw->gameObject_ = this;
    // The first component of every object is its Transform, attached before anything can ask for it.
    if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
    raw->transform_ = transform_;
    components_.push_back(std::move(component));
    World::Get().OnAttached(raw);
}

bool GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    // Checked again at each child, so an inactive object hides its whole subtree from the walk.
    if (!includeInactive && !activeInHierarchy()) return false;
    if (visit(*this)) return true;
    for (Transform* child : transform_->children())
        if (child->gameObject()->VisitTree(includeInactive, visit)) return true;
    return false;
}

// For "/Canvas/Panel/Title" the leading slash goes, first is "Canvas", and "Panel/Title" is looked
// up below a root of that name. Without a slash, first is the whole name and matches at any depth.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject& go) {
        // The world's loop is not cut short, so once something is found the remaining calls return
        // here and the first match stands.
        if (found || go.name_ != first || !go.activeInHierarchy()) return;
        if (slash == std::string_view::npos) {
            found = &go;
        } else if (!go.transform_->parent()) {
            Transform* t = go.transform_->Find(nameOrPath.substr(slash + 1));
            // An inactive or absent target leaves found null, so another root with the same name
            // still gets its turn.
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject& go) {
        if (!found && go.tag_ == tag && go.activeInHierarchy()) found = &go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Get().ForEachObject([&](GameObject& go) {
        if (go.tag_ == tag && go.activeInHierarchy()) out.push_back(&go);
    });
    return out;
}

}  // namespace Engine
