/*
 * Keeps one process-wide table from file extension to loader and turns raw bytes into an asset by
 * looking up the extension of the asset's path. Lookups share a lock and registration takes it
 * exclusively, so worker threads can search the table while it exists in one place. A load copies
 * its loader out of the table, runs it unlocked, and then stamps the path on the result.
 * References made by an asset go to the source it came from, then to the built-in resources.
 */
#include "engine/assets/Asset.h"

#include <algorithm>
#include <cctype>
#include <shared_mutex>

#include "engine/assets/BuiltinLoaders.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
struct LoaderTable {
    std::shared_mutex mutex;  // async bundle loads look loaders up from their worker
    std::vector<BuiltinLoaders::Entry> entries = BuiltinLoaders::All();

    // The pointer leads into the vector, which a later registration may reallocate, so callers
    // hold the mutex for as long as they use it.
    const BuiltinLoaders::Entry* Find(std::string_view extension) const {
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.extension == extension; });
        return it == entries.end() ? nullptr : &*it;
    }
};

LoaderTable& Table() {
    // Built on first use, so registration from another file's static initialiser still finds the
    // built-in entries in place.
    static LoaderTable table;
    return table;
}
}  // namespace

Asset::~Asset() = default;

void Asset::SetPath(std::string path) {
    path_ = std::move(path);
    // For "assets/cars/bus.json" the last slash is at 11, the file is "bus.json" and the name
    // "bus". A leading dot does not count as an extension, so ".config" keeps its whole name.
    size_t slash = path_.find_last_of('/');
    std::string_view file = slash == std::string::npos ? std::string_view(path_) : std::string_view(path_).substr(slash + 1);
    size_t dot = file.find_last_of('.');
    name_ = std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

std::shared_ptr<Asset> AssetLoadContext::ResolveAsset(std::string_view reference) const {
    // An origin that is already gone fails to lock, and the lookup falls through to the resources.
    if (auto source = origin.lock())
        if (auto asset = source->LoadReferencedAsset(reference)) return asset;
    return Resources::LoadReferenced(reference);
}

void AssetLoaders::Register(std::string extension, AssetLoader loader, LoaderThreading threading) {
    // Lookups compare exact lower-case text with its dot, so "PNG" has to become ".png" here to be
    // found.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!extension.starts_with('.')) extension.insert(extension.begin(), '.');
    LoaderTable& table = Table();
    std::unique_lock lock(table.mutex);
    // A replaced loader keeps its position, so the order returned by Extensions() does not change.
    for (auto& entry : table.entries) {
        if (entry.extension == extension) {
            entry.loader = std::move(loader);
            entry.threading = threading;
            return;
        }
    }
    table.entries.push_back({std::move(extension), std::move(loader), threading});
}

bool AssetLoaders::Has(std::string_view path) {
    std::shared_lock lock(Table().mutex);
    return Table().Find(ExtensionOf(path)) != nullptr;
}

bool AssetLoaders::RunsOnAnyThread(std::string_view path) {
    std::shared_lock lock(Table().mutex);
    auto* entry = Table().Find(ExtensionOf(path));
    return entry && entry->threading == LoaderThreading::AnyThread;
}

std::vector<std::string> AssetLoaders::Extensions() {
    std::shared_lock lock(Table().mutex);
    std::vector<std::string> out;
    for (auto& entry : Table().entries) out.push_back(entry.extension);
    return out;
}

std::string AssetLoaders::ExtensionOf(std::string_view path) {
    // Searching only behind the last slash keeps a dot in a folder name out: "assets/v1.2/readme"
    // gives an empty extension.
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext(file.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::shared_ptr<Asset> AssetLoaders::Load(std::span<const uint8_t> bytes, const AssetLoadContext& context) {
    std::string extension = ExtensionOf(context.path);
    // Copied under the lock and called after its release, because a loader may load further assets
    // and come back here on the same thread.
    AssetLoader loader;
    {
        std::shared_lock lock(Table().mutex);
        if (auto* entry = Table().Find(extension)) loader = entry->loader;
    }
    if (!loader) {
        Debug::LogWarning(context.source + ": no loader for " + (extension.empty() ? "files without extension" : Quote(extension) + " files"));
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = loader(bytes, context);
    } catch (const std::exception& e) {
        Debug::LogWarning(context.source + ": cannot be loaded: " + e.what());
        return nullptr;
    }
    // The path is set after the loader returns, so a loader cannot read it from the asset and uses
    // context.path instead.
    if (asset) asset->SetPath(context.path);
    return asset;
}

}  // namespace Engine
