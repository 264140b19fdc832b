/*
 * Turns parsed JSON into reusable templates and scenes, then builds live objects from them on
 * demand. FromJson hands the document to ObjectTree::Parse once, and every later Instantiate
 * reuses that shared, const tree. A scene also keeps its settings, which travel into the World on
 * a hidden root object and are found again through SceneSettings::Active.
 */
#include "engine/assets/Template.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/ObjectTree.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"

namespace Engine {

std::shared_ptr<TemplateAsset> TemplateAsset::FromJson(const nlohmann::json& document, const AssetLoadContext& context) {
    auto tree = ObjectTree::Parse({&document}, context);
    if (!tree) return nullptr;
    return std::shared_ptr<TemplateAsset>(new TemplateAsset(std::move(tree)));
}

TemplateAsset::~TemplateAsset() = default;

GameObject* TemplateAsset::Instantiate(Transform* parent) const {
    auto roots = tree_->Instantiate(parent, std::nullopt);
    if (roots.empty()) return nullptr;
    // The origin is held weakly: if it has been released, the root is still returned, only without
    // the OnInstantiated call.
    if (auto origin = tree_->context().origin.lock()) origin->OnInstantiated(roots[0]);
    return roots[0];
}

GameObject* TemplateAsset::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    auto roots = tree_->Instantiate(parent, ObjectTree::Placement{position, rotation});
    if (roots.empty()) return nullptr;
    if (auto origin = tree_->context().origin.lock()) origin->OnInstantiated(roots[0]);
    return roots[0];
}

size_t TemplateAsset::objectCount() const { return tree_->objectCount(); }

SceneAsset::SceneAsset(std::shared_ptr<const ObjectTree> tree, std::unique_ptr<nlohmann::json> settings)
    : tree_(std::move(tree)), settings_(std::move(settings)) {}

// Defined here because destroying settings_ needs the complete json type.
SceneAsset::~SceneAsset() = default;

std::shared_ptr<SceneAsset> SceneAsset::FromJson(const nlohmann::json& document, const AssetLoadContext& context) {
    LoadReport report(context.source);
    if (!document.is_object()) {
        report.Warn("a scene document is a JSON object with \"objects\" and \"settings\"");
        return nullptr;
    }
    // Starts as an empty object, so settings() has something to return when the key is missing or
    // has the wrong type.
    auto settings = std::make_unique<nlohmann::json>(nlohmann::json::object());
    std::vector<const nlohmann::json*> roots;
    for (const auto& [key, value] : document.items()) {
        if (key == "settings") {
            if (value.is_object()) *settings = value;
            else report.Warn("\"settings\" is not an object (left out)");
        } else if (key == "objects") {
            if (!value.is_array()) {
                report.Warn("\"objects\" is not an array: the scene is refused");
                return nullptr;
            }
            // These pointers aim into the caller's document, which must stay alive and unchanged
            // until parsing is done.
            for (const auto& object : value) roots.push_back(&object);
        } else {
            report.Warn("unknown scene key " + Quote(key));
        }
    }
    auto tree = ObjectTree::Parse(roots, context);
    if (!tree) return nullptr;
    return std::shared_ptr<SceneAsset>(new SceneAsset(std::move(tree), std::move(settings)));
}

const nlohmann::json& SceneAsset::settings() const { return *settings_; }

std::vector<GameObject*> SceneAsset::Instantiate() const {
    auto roots = tree_->Instantiate(nullptr, std::nullopt);
    if (!World::Current()) return roots;
    GameObject* holder = GameObject::Create("SceneSettings");
    holder->SetHidden(true);
    // The component shares ownership of the asset, so settings() stays readable after other owners
    // let go. The holder is not among the returned roots.
    holder->AddComponent<SceneSettings>()->asset_ = shared_from_this();
    return roots;
}

SceneBuilder SceneAsset::Builder() const {
    // Capturing a shared pointer keeps the asset alive for as long as the builder exists. The
    // Scene argument is ignored, so the target scene must be active when this runs.
    return [self = shared_from_this()](Scene&) { self->Instantiate(); };
}

size_t SceneAsset::objectCount() const { return tree_->objectCount(); }

// Returns the first match in root order, checking the cheap hidden flag before the component
// lookup.
const SceneSettings* SceneSettings::Active() {
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->hidden())
            if (auto* settings = root->GetComponent<SceneSettings>()) return settings;
    return nullptr;
}

}  // namespace Engine
