/*
 * Turns JSON object trees into live game objects in two stages. Parse flattens the documents once
 * into nodes_, with parents ahead of their children, and records in ids_ which object or component
 * each id means. Instantiate can then run repeatedly on that unchanged data: inside a world batch,
 * Build creates the objects and components and afterwards fills in the component fields, because
 * references may point to objects further on. Both stages report to the same LoadReport.
 */
#include "engine/assets/ObjectTree.h"

#include "engine/assets/JsonDocument.h"
#include "engine/assets/Registry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {

// Fills a tree during Parse. Small mistakes cost a warning and the part concerned; only a bad root
// or an exceeded limit on depth or object count refuses the document.
class ObjectTree::Parser {
public:
    explicit Parser(ObjectTree& tree) : tree_(tree) {}

    // false when the whole document has to be refused.
    bool Object(const nlohmann::json& j, int parent, int depth) {
        const std::string where = parent < 0 ? "root object" : "a child of " + Quote(tree_.nodes_[parent].path);
        if (!j.is_object()) {
            tree_.report_->Warn(where + " is " + (j.is_array() ? "an array" : "not a JSON object"));
            return parent >= 0;  // a bad child is left out, a bad root refuses the document
        }
        // Roots have depth 0. The limit also bounds the recursion of this function.
        if (depth > JsonLimits::MaxDepth) return Refuse("objects nest deeper than " + std::to_string(JsonLimits::MaxDepth) + " levels");
        if (tree_.nodes_.size() >= JsonLimits::MaxObjects) return Refuse("more than " + std::to_string(JsonLimits::MaxObjects) + " objects");

        size_t index = tree_.nodes_.size();
        tree_.nodes_.emplace_back();  // holds the place (and counts) while the keys are read
        ReadContext context(*tree_.report_);
        context.location = where;
        Node node;
        node.parent = parent;
        // The name first, so messages about the other keys can name the object.
        if (auto name = j.find("name"); name != j.end()) Read(*name, node.name, context, "name");
        node.path = parent < 0 ? node.name : tree_.nodes_[parent].path + "/" + node.name;
        context.location = "object " + Quote(node.path);
        // Only remembered in the loop, since keys can come in any order. Components need the
        // finished path for their messages, and children need this node stored.
        const nlohmann::json* components = nullptr;
        const nlohmann::json* children = nullptr;
        for (const auto& [key, value] : j.items()) {
            if (key == "name") continue;
            if (key == "tag") Read(value, node.tag, context, key);
            else if (key == "id") Read(value, node.id, context, key);
            else if (key == "layer") ReadLayer(value, node.layer, context);
            else if (key == "active") Read(value, node.active, context, key);
            else if (key == "position") Read(value, node.position, context, key);
            else if (key == "rotation") Read(value, node.rotation, context, key);
            else if (key == "scale") Read(value, node.scale, context, key);
            else if (key == "components") components = &value;
            else if (key == "children") children = &value;
            else tree_.report_->Warn("unknown object key " + Quote(key));
        }
        // Registered before the component ids, so if an object and its own component share an id,
        // it means the object. -1 stands for the object itself.
        if (!node.id.empty()) AddId(node.id, {index, -1});
        if (components) Components(*components, node, index);
        // Has to happen before the children are visited, as they read nodes_[parent].path. node is
        // moved from here on, so the code below goes through nodes_[index].
        tree_.nodes_[index] = std::move(node);
        if (!children) return true;
        if (!children->is_array()) {
            tree_.report_->Warn("object " + Quote(tree_.nodes_[index].path) + ": \"children\" is not an array (left out)");
            return true;
        }
        for (const auto& child : *children)
            if (!Object(child, static_cast<int>(index), depth + 1)) return false;
        return true;
    }

private:
    // A value that fails to read has been reported by then, and the node keeps its default.
    template <class T>
    void Read(const nlohmann::json& j, T& value, ReadContext& context, const std::string& key) {
        Registry::ReadValue(CodecFor<T>(), j, &value, context, key);
    }

    void ReadLayer(const nlohmann::json& j, int& layer, ReadContext& context) {
        // Read into a copy first: 40 is a valid integer, so only the range check after the read
        // can keep it out of layer.
        int read = layer;
        if (!Registry::ReadValue(CodecFor<int>(), j, &read, context, "layer")) return;
        if (read < 0 || read > 31) {
            tree_.report_->Warn(context.location + ": layer " + std::to_string(read) + " is not in 0..31 (left at " + std::to_string(layer) + ")");
            return;
        }
        layer = read;
    }

    void Components(const nlohmann::json& list, Node& node, size_t index) {
        const std::string object = "object " + Quote(node.path);
        if (!list.is_array()) {
            tree_.report_->Warn(object + ": \"components\" is not an array (left out)");
            return;
        }
        if (list.size() > JsonLimits::MaxComponentsPerObject)
            tree_.report_->Warn(object + ": only the first " + std::to_string(JsonLimits::MaxComponentsPerObject) + " components are made");
        for (size_t i = 0; i < list.size() && i < JsonLimits::MaxComponentsPerObject; ++i) {
            const nlohmann::json& entry = list[i];
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                tree_.report_->Warn(object + ": component " + std::to_string(i) + " has no \"type\" name (left out)");
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            ComponentEntry component;
            component.type = Registry::Find(typeName);
            if (!component.type || component.type->kind() != TypeKind::Component) {
                tree_.report_->Warn(object + ": unknown component type " + Quote(typeName) + " (left out)");
                // The entry is kept with a null type, and Build stores a null component for it.
                // That keeps the positions in both lists equal, and an id given to this entry is
                // reported as not found when something refers to it.
                component.type = nullptr;
            }
            ReadContext context(*tree_.report_);
            context.location = object + ", " + typeName;
            for (const auto& [key, value] : entry.items()) {
                if (key == "type") continue;
                if (key == "enabled") Read(value, component.enabled, context, key);
                else if (key == "fields") component.fields = value;
                else if (key == "id") {
                    std::string id;
                    // The position is the one this component gets from the push_back below, not i.
                    // If entry 0 was left out for lack of a type, entry 1 is stored at 0.
                    if (Registry::ReadValue(CodecFor<std::string>(), value, &id, context, key) && !id.empty())
                        AddId(id, {index, static_cast<int>(node.components.size())});
                } else {
                    tree_.report_->Warn("unknown component key " + Quote(key));
                }
            }
            node.components.push_back(std::move(component));
        }
    }

    // emplace leaves an existing id alone, which makes the first use win.
    void AddId(const std::string& id, IdTarget target) {
        if (!tree_.ids_.emplace(id, target).second) tree_.report_->Warn("id " + Quote(id) + " is used twice (the first one counts)");
    }

    bool Refuse(const std::string& why) {
        tree_.report_->Warn(why + ": the document is refused");
        return false;
    }

    ObjectTree& tree_;
};

ObjectTree::ObjectTree(const AssetLoadContext& context)
    : context_(context), report_(std::make_unique<LoadReport>(context.source)) {}

// One parser serves all roots, so ids are shared between them and the object limit covers them
// together. A single refusal gives null, not a partial tree.
std::shared_ptr<const ObjectTree> ObjectTree::Parse(const std::vector<const nlohmann::json*>& roots,
                                                    const AssetLoadContext& context) {
    std::shared_ptr<ObjectTree> tree(new ObjectTree(context));
    Parser parser(*tree);
    for (const nlohmann::json* root : roots)
        if (!parser.Object(*root, -1, 0)) return nullptr;
    return tree;
}

std::vector<GameObject*> ObjectTree::Instantiate(Transform* parent, const std::optional<Placement>& placement) const {
    World* world = World::Current();
    if (!world) {
        report_->Warn("cannot be instantiated without a running Runtime");
        return {};
    }
    // Awake and OnEnable wait for the batch's end, when every field and reference is set.
    world->BeginBatch();
    // Ends the batch on every way out, including an exception. Its destructor runs after Build has
    // returned, when the objects are complete.
    struct EndBatchAtExit {
        World* world;
        ~EndBatchAtExit() { world->EndBatch(); }
    } endBatch{world};
    return Build(parent, placement);
}

std::vector<GameObject*> ObjectTree::Build(Transform* parent, const std::optional<Placement>& placement) const {
    // made and parts run parallel to nodes_, and parts[i] to that node's components, so the
    // indices stored in ids_ lead straight to live objects.
    std::vector<GameObject*> made(nodes_.size(), nullptr);
    std::vector<std::vector<Component*>> parts(nodes_.size());
    std::vector<GameObject*> roots;
    try {
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const Node& node = nodes_[i];
            GameObject* go = GameObject::Create(node.name);
            made[i] = go;
            go->SetTag(node.tag);
            go->SetLayer(node.layer);
            Transform* t = go->transform();
            // A node's parent has a lower index, so its object already exists. Roots go under the
            // caller's parent, if there is one. The local values are set afterwards, so they apply
            // relative to the new parent.
            if (Transform* p = node.parent >= 0 ? made[node.parent]->transform() : parent) t->SetParent(p, false);
            t->SetLocalPosition(node.position);
            t->SetLocalRotation(node.rotation);
            t->SetLocalScale(node.scale);
            if (node.parent < 0) roots.push_back(go);
            for (const ComponentEntry& wanted : node.components) {
                Component* c = wanted.type ? wanted.type->AddTo(*go) : nullptr;
                if (c && !wanted.enabled) c->SetEnabled(false);
                // Null is pushed as well, for an unknown type or a component that could not be
                // added, so that later positions do not shift.
                parts[i].push_back(c);
            }
        }
        // A second pass, because a field may refer to an object that comes later in nodes_; by now
        // every target has been made.
        ReadContext context(*report_);
        context.resolveObject = [&](std::string_view id) -> Object* {
            auto it = ids_.find(id);
            if (it == ids_.end()) return nullptr;
            auto [node, component] = it->second;
            // A component that was not made gives null here, which the field reader reports as an
            // unknown id.
            return component < 0 ? static_cast<Object*>(made[node]) : parts[node][static_cast<size_t>(component)];
        };
        context.resolveAsset = [this](std::string_view path) { return context_.ResolveAsset(path); };
        for (size_t i = 0; i < nodes_.size(); ++i) {
            for (size_t k = 0; k < parts[i].size(); ++k) {
                const ComponentEntry& wanted = nodes_[i].components[k];
                // An entry without "fields" holds a null JSON value and keeps the component's
                // defaults.
                if (!parts[i][k] || wanted.fields.is_null()) continue;
                context.location = "object " + Quote(nodes_[i].path) + ", " + wanted.type->name();
                Registry::ReadFields(*wanted.type, wanted.type->AddressIn(*parts[i][k]), wanted.fields, context);
            }
        }
        // Replaces the position and rotation the document gave the root; its scale stays. With
        // several roots, or none, the placement is not applied.
        if (placement && roots.size() == 1) roots[0]->transform()->SetPositionAndRotation(placement->position, placement->rotation);
        // Last, so an inactive object is complete when something activates it.
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (!nodes_[i].active) made[i]->SetActive(false);
    } catch (const std::exception& e) {
        // An exception stops the build and gives the caller an empty list, the same result as
        // having no world. The batch still ends, through the guard in Instantiate.
        report_->Warn(std::string("instantiating failed: ") + e.what());
        for (GameObject* root : roots) Object::Destroy(root);
        return {};
    }
    return roots;
}

}  // namespace Engine
