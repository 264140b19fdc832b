#pragma once
// Everything a bundle or the built-in resources can hand out, and the table of loaders that turn
// an asset's bytes into one, chosen by the extension of its path.
//
// Later modules add their media the same way the built-in loaders are added:
//
//   Engine::AssetLoaders::Register(".png", [](std::span<const uint8_t> bytes, const Engine::AssetLoadContext& ctx)
//       -> std::shared_ptr<Engine::Asset> { return Texture2D::Decode(bytes, ctx); }, Engine::LoaderThreading::AnyThread);
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Base of loaded content: templates, scenes, settings assets, text; textures, meshes and clips later.
class Asset {
public:
    Asset() = default;
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The file name without its extension ("bus" for "assets/cars/bus.json").
    const std::string& name() const { return name_; }
    // The lower-case full path in its bundle, or the path under the resources folder.
    const std::string& path() const { return path_; }
    // Sets the path and derives the name; AssetLoaders::Load does this for every loaded asset.
    void SetPath(std::string path);

private:
    std::string name_;
    std::string path_;
};

// ".txt" and ".bytes" entries: the content as it is stored.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string content) : content_(std::move(content)) {}
    const std::string& text() const { return content_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(content_.data()), content_.size()};
    }

private:
    std::string content_;
};

// Where assets come from: a loaded bundle or the built-in resources folder.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // Another asset of this source by full path (or a short name a bundle accepts); nullptr when
    // the source does not hold it. Main thread only.
    virtual std::shared_ptr<Asset> LoadReferencedAsset(std::string_view path) = 0;
    // Called with the root of every tree instantiated from one of this source's templates.
    virtual void OnInstantiated(GameObject* root) {}
};

// What a loader knows about the asset it is loading.
struct AssetLoadContext {
    // Canonical path of the asset (bundle path, or the path under the resources folder).
    std::string path;
    // Names the file in warnings: "bundle content/cars.bundle: assets/cars/bus.json".
    std::string source;
    // The bundle or resources folder the asset comes from; may be gone by the time it is used.
    std::weak_ptr<AssetSource> origin;

    // An asset reference made by this asset: looked up in the origin first, then in the built-in
    // resources. nullptr when neither has it. Main thread only.
    std::shared_ptr<Asset> ResolveAsset(std::string_view path) const;
};

// Turns bytes into an asset. A loader that returns nullptr has logged why, naming context.source.
using AssetLoader = std::function<std::shared_ptr<Asset>(std::span<const uint8_t> bytes, const AssetLoadContext& context)>;

// AnyThread loaders touch no World object and no main-thread cache (pure decoders), so they may run
// off the main thread; bundles decode every entry when it is first asked for, on the main thread.
enum class LoaderThreading { MainThread, AnyThread };

class AssetLoaders {
public:
    // Adds or replaces the loader of an extension (".png": lower-case, with the dot). The built-in
    // ".json", ".prefab", ".scene", ".asset", ".txt" and ".bytes" loaders are present from the start.
    // Register at start-up, before content loads.
    static void Register(std::string extension, AssetLoader loader, LoaderThreading threading = LoaderThreading::MainThread);

    // Whether a loader exists for the extension of path, and whether it may run off the main thread.
    static bool Has(std::string_view path);
    static bool RunsOnAnyThread(std::string_view path);
    // Registered extensions in registration order (how the resources folder finds "name.<ext>").
    static std::vector<std::string> Extensions();
    // ".json" for "assets/Bus.JSON"; empty when the last path element has no extension.
    static std::string ExtensionOf(std::string_view path);

    // Runs the loader for the extension of context.path and sets the asset's path. nullptr with
    // one warning naming context.source when no loader fits or it fails; never throws.
    static std::shared_ptr<Asset> Load(std::span<const uint8_t> bytes, const AssetLoadContext& context);
};

}  // namespace Engine
