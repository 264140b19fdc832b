#pragma once
// A loaded content bundle (file format in BundleFile.h) as an engine object: find assets by path
// or short name, load them through AssetLoaders, instantiate its templates and load its scenes.
//
//   auto request = Engine::AssetBundle::LoadFromFileAsync(path);
//   co_await Engine::WaitUntil{[&] { return request->isDone; }};
//   if (auto bundle = request->assetBundle) {
//       auto bus = bundle->LoadAsset<Engine::TemplateAsset>("assets/cars/bus.json");
//       bus->Instantiate(spawn->position(), spawn->rotation());
//   }
//
// A bundle stays loaded while it is held and until Unload: its scenes can then be loaded with
// SceneManager::LoadSceneAsync(path or name). Two loaded bundles may not share a name. Main
// thread only (the async loads read and check the file on a worker thread).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"
#include "engine/runtime/Object.h"

namespace Engine {

class AssetBundle;
class GameObject;

// An async bundle load. Polled by the caller (from a routine, say); its fields change once per
// frame, on the main thread.
struct AssetBundleCreateRequest {
    float progress = 0.0f;  // 0 until the file is read and checked, then 1 (done)
    bool isDone = false;
    std::shared_ptr<AssetBundle> assetBundle;  // once done; nullptr when the load failed (warned)
};

class AssetBundle final : public AssetSource, public std::enable_shared_from_this<AssetBundle> {
public:
    // nullptr and one warning naming the file when it cannot be read or is damaged. Entries are
    // decoded when first asked for.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // A bundle held in memory (e.g. just decrypted); label names it in messages and gives its name.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, std::string label);
    // Reads and checks the file on a worker thread; done as soon as that is, with entries decoded
    // (and their checksums verified) when first asked for, as LoadFromFile does. Needs a running
    // Runtime, whose frames publish the result.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes, std::string label);
    // Every bundle loaded and not yet unloaded, in load order.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    ~AssetBundle() override;

    // The file name of the bundle ("cars.bundle" for "content/cars.bundle").
    const std::string& name() const { return name_; }
    const std::string& label() const { return label_; }
    bool isLoaded() const { return file_ != nullptr; }

    // A full path ("assets/cars/bus.json") or a short name: the file name with or without its
    // extension ("bus", "bus.json"); case-insensitive. A short name held by several entries means
    // the first in bundle order.
    bool Contains(std::string_view name) const;
    // Full lower-case paths in bundle order.
    std::vector<std::string> GetAllAssetNames() const;
    // The paths of the ".scene" entries, in bundle order.
    std::vector<std::string> GetAllScenePaths() const;
    // True when the bundle holds scenes and nothing else.
    bool isStreamedSceneAssetBundle() const;

    // The asset at a full path or short name (see Contains), loaded through AssetLoaders and kept
    // for the next call. nullptr and one warning naming the bundle and the asset when it is
    // missing, damaged, cannot be parsed or is not a T.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        std::shared_ptr<Asset> asset = LoadAssetUntyped(name);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) WarnTypeMismatch(name, *asset, typeid(T));
        return typed;
    }
    std::shared_ptr<Asset> LoadAssetUntyped(std::string_view name);

    // Releases the bundle: its scenes are no longer found and further loads from it fail. With
    // true, the trees instantiated from its templates are destroyed too; with false they stay and
    // keep working, as do the assets already loaded.
    void Unload(bool unloadAllLoadedObjects);

    // AssetSource.
    std::shared_ptr<Asset> LoadReferencedAsset(std::string_view path) override;
    void OnInstantiated(GameObject* root) override;

private:
    struct PassKey {};

public:
    // Made by the loading functions only.
    AssetBundle(PassKey, std::unique_ptr<BundleFile> file);

private:
    friend class BundleLoadWorker;
    friend class BundleLoadPump;
    struct Slot {
        std::shared_ptr<Asset> asset;
        bool failed = false;  // warned once; not tried again
    };
    // nullptr (after one warning) when there is no file, or it clashes with a loaded bundle.
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<BundleFile> file, const std::string& error);
    // Makes the bundle loaded: findable, and its scenes known to SceneManager. Main thread.
    static bool Register(const std::shared_ptr<AssetBundle>& bundle);
    std::shared_ptr<Asset> LoadSlot(size_t index);
    std::optional<size_t> IndexOf(std::string_view name, bool scenesOnly = false) const;
    AssetLoadContext ContextFor(size_t index);
    void WarnTypeMismatch(std::string_view name, const Asset& asset, const std::type_info& wanted) const;

    std::string label_;
    std::string name_;
    std::unique_ptr<BundleFile> file_;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, size_t> shortNames_;  // file names with and without extension
    std::vector<Ref<GameObject>> instances_;
    bool registered_ = false;
    int sceneResolver_ = 0;
};

}  // namespace Engine
