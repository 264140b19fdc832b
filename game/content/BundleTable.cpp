/*
 * Works on a table the caller owns, so both stores can share the lookups while keeping their own
 * bundles. The functions take no lock, and the raw pointers they return stay owned by the table's
 * entries.
 */
#include "game/content/BundleTable.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Quarlow::Utils::BundleTables {

namespace {
std::string_view FileName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot only: "car.prefab.bak" becomes "car.prefab".
std::string_view WithoutExtension(std::string_view fileName) {
    const size_t dot = fileName.find_last_of('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}
}  // namespace

std::string ToLower(std::string text) {
    // Handles A to Z by hand, so the result does not depend on the locale and other bytes pass
    // unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c); });
    return text;
}

Engine::AssetBundle* Loaded(const BundleTable& table, const std::string& bundleKey) {
    const auto it = table.find(bundleKey);
    return it == table.end() ? nullptr : it->second.get();
}

Engine::AssetBundle* LoadedOrWarn(const BundleTable& table, const std::string& bundleKey) {
    Engine::AssetBundle* bundle = Loaded(table, bundleKey);
    if (!bundle) Engine::Debug::LogWarning("AssetBundle " + bundleKey + " doesn't loaded.");
    return bundle;
}

std::string GetFullPath(const BundleTable& table, const std::string& bundleKey, const std::string& subPath) {
    const Engine::AssetBundle* bundle = Loaded(table, bundleKey);
    if (!bundle) return {};
    const std::string s = ToLower(subPath);
    // "Cars/Red" is sought as "cars/red" anywhere in a name, so it finds "assets/cars/red.prefab".
    // "Red" has no slash and must equal the file name, as "red.prefab" does once its extension is
    // cut.
    const bool byContainment = subPath.find('/') != std::string::npos;
    std::string found;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        const std::string_view file = FileName(name);
        const bool matches = byContainment ? name.find(s) != std::string::npos : WithoutExtension(file) == s || file == s;
        // No break here: a later match replaces an earlier one.
        if (matches) found = name;
    }
    return found;
}

void UnloadBundle(BundleTable& table, const std::string& bundleKey, bool unloadAssets) {
    const auto it = table.find(bundleKey);
    if (it == table.end()) return;
    if (it->second) it->second->Unload(unloadAssets);
    table.erase(it);
}

}  // namespace Quarlow::Utils::BundleTables
