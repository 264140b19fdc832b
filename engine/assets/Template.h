#pragma once
// Template (".json", ".prefab") and scene (".scene") documents: JSON object trees instantiated
// through the registry. A template document is one object; a scene document lists root objects:
//
//   {                                           // an object ("children" nest the same shape)
//     "name": "Bus", "tag": "Player", "layer": 8, "active": true, "id": "bus",
//     "position": [0, 0.5, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [
//       {"type": "CarController", "id": "car", "enabled": true,
//        "fields": {"mass": 1450, "body": "body", "wheels": [{"radius": 0.45}]}}
//     ],
//     "children": [{"name": "Body", "id": "body"}]
//   }
//
//   {"settings": {"sky": "dusk", "fog": {"density": 0.02}}, "objects": [ {...}, {...} ]}
//
// Every object has its Transform implicitly ("position", "rotation" as Euler degrees [x, y, z]
// or a quaternion {x, y, z, w}, "scale"). Ids are local to the document; a reference field holds
// the id of an object or component, and each instance resolves it to its own copy. Unknown
// component types and fields are warned (once per document) and skipped; the rest is built.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Scene.h"

namespace Engine {

class GameObject;
class Transform;
class ObjectTree;

class TemplateAsset final : public Asset {
public:
    // The template of a parsed document; nullptr (and a warning naming context.source) when the
    // document is not an object or breaks a limit. Touches no World object: may run on a worker.
    static std::shared_ptr<TemplateAsset> FromJson(const nlohmann::json& document, const AssetLoadContext& context);
    ~TemplateAsset() override;

    // Creates the tree in one World batch, so Awake runs once every field and reference is set.
    // The root keeps the document's pose, local to parent (or to the world in the active scene).
    // Returns the root; nullptr when no Runtime is running.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // The same, with the root placed at a world position and rotation.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;

    size_t objectCount() const;

private:
    explicit TemplateAsset(std::shared_ptr<const ObjectTree> tree) : tree_(std::move(tree)) {}
    std::shared_ptr<const ObjectTree> tree_;
};

class SceneAsset final : public Asset, public std::enable_shared_from_this<SceneAsset> {
public:
    // As TemplateAsset::FromJson, for a scene document.
    static std::shared_ptr<SceneAsset> FromJson(const nlohmann::json& document, const AssetLoadContext& context);
    ~SceneAsset() override;

    // The document's free-form "settings" object (sky, fog, ...); an empty object when it has none.
    const nlohmann::json& settings() const;
    // Creates the root objects in the active scene, in one batch, and a hidden "SceneSettings"
    // root holding the settings. nothing when no Runtime is running.
    std::vector<GameObject*> Instantiate() const;
    // What SceneManager runs to fill a new scene with this asset's objects.
    SceneBuilder Builder() const;

    size_t objectCount() const;

private:
    SceneAsset(std::shared_ptr<const ObjectTree> tree, std::unique_ptr<nlohmann::json> settings);
    std::shared_ptr<const ObjectTree> tree_;
    std::unique_ptr<const nlohmann::json> settings_;
};

// The hidden component through which systems read the settings of a scene built from a SceneAsset.
class SceneSettings final : public Component {
public:
    const char* TypeName() const override { return "SceneSettings"; }
    const nlohmann::json& settings() const { return asset_->settings(); }
    // The settings of the active scene; nullptr when it was not built from a SceneAsset.
    static const SceneSettings* Active();

private:
    friend class SceneAsset;
    std::shared_ptr<const SceneAsset> asset_;
};

}  // namespace Engine
