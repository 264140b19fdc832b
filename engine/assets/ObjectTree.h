#pragma once
// The parsed form shared by template and scene documents (see Template.h for the format), and
// the one routine that turns it into game objects.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

class GameObject;
class Transform;
class TypeInfo;

class ObjectTree {
public:
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };

    // The objects of a document (each a JSON object, with its children). nullptr and a warning
    // when a root is not an object or the document breaks a limit; other problems are warned and
    // left out. Touches no World object.
    static std::shared_ptr<const ObjectTree> Parse(const std::vector<const nlohmann::json*>& roots, const AssetLoadContext& context);

    // One copy of every root (under parent, or placed in the world), built in one World batch;
    // ids resolve within the copy. Empty when no Runtime runs.
    std::vector<GameObject*> Instantiate(Transform* parent, const std::optional<Placement>& placement) const;

    size_t objectCount() const { return nodes_.size(); }
    const AssetLoadContext& context() const { return context_; }
    LoadReport& report() const { return *report_; }

private:
    struct ComponentEntry {
        const TypeInfo* type = nullptr;  // nullptr: unknown type, warned and left out
        bool enabled = true;
        nlohmann::json fields;
    };
    struct Node {
        std::string name = "GameObject";
        std::string tag = "Untagged";
        std::string id;
        std::string path;  // "Bus/Body", for messages
        int layer = 0;
        bool active = true;
        Vector3 position = Vector3::zero;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
        std::vector<ComponentEntry> components;
        int parent = -1;
    };
    struct IdTarget {
        size_t node;
        int component;  // -1: the object itself
    };
    class Parser;

    explicit ObjectTree(const AssetLoadContext& context);
    std::vector<GameObject*> Build(Transform* parent, const std::optional<Placement>& placement) const;

    AssetLoadContext context_;
    std::unique_ptr<LoadReport> report_;
    std::vector<Node> nodes_;  // parents before their children
    std::map<std::string, IdTarget, std::less<>> ids_;
};

}  // namespace Engine
