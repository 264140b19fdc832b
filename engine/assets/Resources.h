#pragma once
// Built-in resources: loose files under one folder (Application::streamingAssetsPath()/resources
// unless SetRoot chose another), loaded through the same AssetLoaders as bundle entries.
//
//   auto credits = Engine::Resources::Load<Engine::TextAsset>("text/credits");  // text/credits.txt
//
// Main thread only.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"

namespace Engine {

class Resources {
public:
    // An empty path goes back to the default folder. Drops the cache.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // "<name>.<ext>" for the first registered extension whose file exists (a name that already
    // ends in a registered extension is taken as it is); name may contain '/' sub-folders. nullptr
    // and a warning for an absolute name, ".." or other components that leave the folder, a
    // missing or unparsable file, or an asset that is not a T. Loaded assets are cached.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        std::shared_ptr<Asset> asset = LoadUntyped(name);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) WarnTypeMismatch(name, *asset, typeid(T));
        return typed;
    }
    static std::shared_ptr<Asset> LoadUntyped(std::string_view name);

    // Drops cached assets nobody else holds.
    static void UnloadUnusedAssets();

private:
    friend struct AssetLoadContext;
    // For asset references: quiet when the file is missing (the referring field warns).
    static std::shared_ptr<Asset> LoadReferenced(std::string_view name);
    static void WarnTypeMismatch(std::string_view name, const Asset& asset, const std::type_info& wanted);
};

}  // namespace Engine
