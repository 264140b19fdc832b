/*
 * Serves the entries of an opened bundle file as assets, loading each on first request and
 * remembering the outcome in a slot with the same index as the entry. Opening builds the bundle
 * and then registers it, which rejects a duplicate name and lets SceneManager find its scenes.
 * Lookups turn a full or short name into an entry index that leads to the slot. The file pointer
 * marks the loaded state: unloading resets it, and lookups then find nothing. Roots instantiated
 * from the templates are tracked so that unloading can destroy them.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/World.h"

namespace Engine {
namespace {
// Loaded bundles in load order. A bundle nobody holds any more is unloaded by its destructor.
std::vector<std::weak_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::weak_ptr<AssetBundle>> loaded;
    return loaded;
}

std::string_view FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view Stem(std::string_view file) {
    size_t dot = file.find_last_of('.');
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

bool IsScene(std::string_view path) { return AssetLoaders::ExtensionOf(path) == ".scene"; }

// Instances are pruned of dead handles every this many new ones.
constexpr size_t kPruneEvery = 64;
}  // namespace

AssetBundle::AssetBundle(PassKey, std::unique_ptr<BundleFile> file)
    : label_(file->Label()), name_(FileName(file->Label())), file_(std::move(file)), slots_(file_->Count()) {
    const auto& names = file_->Names();
    for (size_t i = 0; i < names.size(); ++i) {
        std::string_view fileName = FileName(names[i]);
        // With "assets/cars/bus.json" at 0 and "assets/ui/bus.png" at 1, "bus" stays at 0 while
        // "bus.png" leads to 1.
        shortNames_.emplace(std::string(fileName), i);  // the first in bundle order keeps a name
        shortNames_.emplace(std::string(Stem(fileName)), i);
    }
}

// After an explicit Unload the file is gone and this call returns at once.
AssetBundle::~AssetBundle() { Unload(false); }

std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<BundleFile> file, const std::string& error) {
    if (!file) {
        Debug::LogWarning(error);
        return nullptr;
    }
    // The bundle must be owned by a shared_ptr before it is registered or loads anything, since
    // both hand out weak references to it. If registration refuses it, it dies here with
    // registered_ still false, so its destructor leaves the shared lists alone.
    auto bundle = std::make_shared<AssetBundle>(PassKey{}, std::move(file));
    return Register(bundle) ? bundle : nullptr;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::string error;
    auto file = BundleFile::Open(path, &error);
    return Open(std::move(file), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, std::string label) {
    std::string error;
    auto file = BundleFile::FromMemory(std::move(bytes), std::move(label), &error);
    return Open(std::move(file), error);
}

bool AssetBundle::Register(const std::shared_ptr<AssetBundle>& bundle) {
    auto& loaded = Loaded();
    // Dropping expired entries first means every entry left in the loop can be locked and
    // compared.
    std::erase_if(loaded, [](auto& weak) { return weak.expired(); });
    for (auto& weak : loaded) {
        auto other = weak.lock();
        if (other->name_ == bundle->name_) {
            Debug::LogWarning("bundle " + bundle->label_ + ": not loaded: the loaded bundle " + other->label_ +
                              " has the same name");
            return false;
        }
    }
    loaded.push_back(bundle);
    bundle->registered_ = true;
    if (!bundle->GetAllScenePaths().empty()) {
        // The resolver holds the bundle weakly, since a strong reference in SceneManager would
        // keep it loaded after its last user let go. Returning nullopt says that this bundle
        // cannot supply the scene.
        bundle->sceneResolver_ = SceneManager::AddResolver(
            [weak = std::weak_ptr<AssetBundle>(bundle)](std::string_view path) -> std::optional<SceneBuilder> {
                auto self = weak.lock();
                auto index = self && self->file_ ? self->IndexOf(path, true) : std::nullopt;
                if (!index) return std::nullopt;
                auto scene = std::dynamic_pointer_cast<SceneAsset>(self->LoadSlot(*index));
                if (!scene) return std::nullopt;
                return scene->Builder();
            });
    }
    return true;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> out;
    // The returned pointers keep these bundles alive for as long as the caller holds the list.
    for (auto& weak : Loaded())
        if (auto bundle = weak.lock()) out.push_back(std::move(bundle));
    return out;
}

std::optional<size_t> AssetBundle::IndexOf(std::string_view name, bool scenesOnly) const {
    auto canonical = BundlePath::Normalise(name);
    if (!file_ || !canonical) return std::nullopt;
    // Applied to full paths and short names alike, so a scene lookup never yields another kind of
    // entry.
    auto fits = [&](size_t i) { return !scenesOnly || IsScene(file_->Names()[i]); };
    if (const BundleFile::Entry* entry = file_->Info(*canonical)) {
        // Info() points into the entry array, so the distance from its start is the index shared
        // by Names() and slots_.
        auto index = static_cast<size_t>(entry - file_->Entries().data());
        return fits(index) ? std::optional(index) : std::nullopt;
    }
    // A name with a slash can only be a full path, and that has just failed to match.
    if (canonical->find('/') != std::string::npos) return std::nullopt;
    if (!scenesOnly) {
        auto it = shortNames_.find(*canonical);
        return it == shortNames_.end() ? std::nullopt : std::optional(it->second);
    }
    // The short-name map cannot answer for scenes, because another entry may own the name. With
    // "assets/bus.json" at 0 and "assets/bus.scene" at 1, the map sends "bus" to 0, while this
    // scan skips it and returns 1.
    const auto& names = file_->Names();
    for (size_t i = 0; i < names.size(); ++i) {
        std::string_view fileName = FileName(names[i]);
        if (fits(i) && (fileName == *canonical || Stem(fileName) == *canonical)) return i;
    }
    return std::nullopt;
}

bool AssetBundle::Contains(std::string_view name) const { return IndexOf(name).has_value(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const { return file_ ? file_->Names() : std::vector<std::string>{}; }

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> scenes;
    for (const std::string& path : GetAllAssetNames())
        if (IsScene(path)) scenes.push_back(path);
    return scenes;
}

bool AssetBundle::isStreamedSceneAssetBundle() const {
    auto names = GetAllAssetNames();
    // The emptiness test is needed because all_of is true for an empty list.
    return !names.empty() && std::all_of(names.begin(), names.end(), [](auto& path) { return IsScene(path); });
}

AssetLoadContext AssetBundle::ContextFor(size_t index) {
    const std::string& path = file_->Names()[index];
    return {path, "bundle " + label_ + ": " + path, weak_from_this()};
}

std::shared_ptr<Asset> AssetBundle::LoadSlot(size_t index) {
    // The reference survives nested loads of referenced assets, since slots_ keeps its size until
    // Unload.
    Slot& slot = slots_[index];
    if (slot.asset || slot.failed) return slot.asset;
    auto bytes = file_->ReadEntry(index);  // a damaged entry is warned by the reader
    if (bytes) slot.asset = AssetLoaders::Load(*bytes, ContextFor(index));
    // A failure is remembered like a success, so later requests return nullptr without another
    // read or warning.
    slot.failed = !slot.asset;
    return slot.asset;
}

std::shared_ptr<Asset> AssetBundle::LoadAssetUntyped(std::string_view name) {
    if (!file_) {
        Debug::LogWarning("bundle " + label_ + ": unloaded, cannot load " + std::string(name));
        return nullptr;
    }
    auto index = IndexOf(name);
    if (!index) {
        Debug::LogWarning("bundle " + label_ + ": has no asset " + std::string(name));
        return nullptr;
    }
    return LoadSlot(*index);
}

// Stays silent on a miss, unlike LoadAssetUntyped, because ResolveAsset goes on to try the
// built-in resources.
std::shared_ptr<Asset> AssetBundle::LoadReferencedAsset(std::string_view path) {
    auto index = IndexOf(path);
    return index ? LoadSlot(*index) : nullptr;
}

void AssetBundle::OnInstantiated(GameObject* root) {
    if (!file_) return;
    // Runs when the list holds 63, 127 and so on, which spreads the cost of the sweep and keeps
    // dead handles from piling up.
    if (instances_.size() % kPruneEvery == kPruneEvery - 1) std::erase_if(instances_, [](auto& ref) { return !ref; });
    instances_.emplace_back(root);
}

void AssetBundle::WarnTypeMismatch(std::string_view name, const Asset& asset, const std::type_info& wanted) const {
    // typeid on the reference gives the asset's actual class, not Asset.
    Debug::LogWarning("bundle " + label_ + ": " + asset.path() + " is a " + Registry::NameOf(typeid(asset)) + ", not a " +
                      Registry::NameOf(wanted));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!file_) return;
    if (registered_) {  // only the main thread registers, so only then are the shared lists touched
        if (sceneResolver_) SceneManager::RemoveResolver(sceneResolver_);
        // During destruction the weak pointer to this bundle no longer locks, so the expired test
        // is what removes it; in an explicit Unload the address comparison does.
        std::erase_if(Loaded(), [this](auto& weak) {
            auto bundle = weak.lock();
            return !bundle || bundle.get() == this;
        });
    }
    // Without a current World there is nothing to destroy the trees in, and roots already
    // destroyed give a null handle.
    if (unloadAllLoadedObjects && World::Current())
        for (auto& instance : instances_)
            if (GameObject* root = instance.Get()) Object::Destroy(root);
    sceneResolver_ = 0;
    registered_ = false;
    instances_.clear();
    // This drops only the bundle's own references, so assets held elsewhere live on. The label and
    // name stay, so later warnings can still name the bundle.
    slots_.clear();
    file_.reset();
}

}  // namespace Engine
