/*
 * Turns a resource name into a loaded asset and keeps it cached for later requests. Find checks
 * the name, expands it to candidate paths and returns the first that LoadFile can supply, from the
 * cache or through AssetLoaders. Root and cache live in one static state without a lock; the cache
 * keys are relative to the root, so the two have to change together.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <map>
#include <system_error>

#include "engine/assets/BundleFile.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

namespace Engine {
namespace {
// Larger files are not resources (media of that size belongs in a bundle).
constexpr uintmax_t kMaxFileBytes = uintmax_t{256} << 20;

struct State {
    std::filesystem::path root;  // empty: the default
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;  // by path under the root
};

State& TheState() {
    static State state;
    return state;
}

std::string Label(const std::string& relative) { return "resources " + (Resources::Root() / relative).string(); }

// The files a name may mean, in extension order.
std::vector<std::string> Candidates(std::string_view name) {
    // With ".txt" registered, "text/credits.txt" stays a single candidate, while "text/credits"
    // gives one per registered extension.
    if (AssetLoaders::Has(name)) return {std::string(name)};
    std::vector<std::string> out;
    for (const std::string& extension : AssetLoaders::Extensions()) out.push_back(std::string(name) + extension);
    return out;
}

// nullptr covers a missing file as well as one that fails to load, and Find goes on to the next
// extension in both cases. Failures are not cached, so a later request tries the disk again.
std::shared_ptr<Asset> LoadFile(const std::string& relative) {
    State& state = TheState();
    // A hit skips the disk, so an edited or deleted file goes unnoticed until its entry is
    // dropped.
    if (auto it = state.cache.find(relative); it != state.cache.end()) return it->second;
    std::filesystem::path file = Resources::Root() / relative;
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return nullptr;
    // No origin: references made by resources resolve among the resources.
    AssetLoadContext context{relative, Label(relative), {}};
    // Checked before the buffer is allocated; a file of exactly 268435456 bytes still passes.
    if (size > kMaxFileBytes) {
        Debug::LogWarning(context.source + ": " + std::to_string(size) + " bytes is over the limit");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Debug::LogWarning(context.source + ": cannot be read");
        return nullptr;
    }
    auto asset = AssetLoaders::Load(bytes, context);
    if (asset) state.cache.emplace(relative, asset);
    return asset;
}

// A name that could leave the folder is refused with a warning, whoever asks.
std::shared_ptr<Asset> Find(std::string_view name, bool quietWhenMissing) {
    std::string why;
    if (!BundlePath::Normalise(name, &why)) {
        Debug::LogWarning("resources: refused " + Quote(name) + ": " + why);
        return nullptr;
    }
    auto candidates = Candidates(name);
    for (const std::string& candidate : candidates)
        if (auto asset = LoadFile(candidate)) return asset;
    if (!quietWhenMissing) Debug::LogWarning("resources " + Resources::Root().string() + ": no " + Quote(name) + " with a known extension");
    return nullptr;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    TheState().root = std::move(root);
    TheState().cache.clear();
}

std::filesystem::path Resources::Root() {
    const State& state = TheState();
    return state.root.empty() ? Application::streamingAssetsPath() / "resources" : state.root;
}

std::shared_ptr<Asset> Resources::LoadUntyped(std::string_view name) { return Find(name, false); }

std::shared_ptr<Asset> Resources::LoadReferenced(std::string_view name) { return Find(name, true); }

void Resources::UnloadUnusedAssets() {
    // A count of 1 is the cache's own reference. Entries are visited once, in path order: if
    // a.json holds the last other reference to b.txt, both go; if b.json holds a.txt, a.txt stays
    // until the next call.
    std::erase_if(TheState().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::WarnTypeMismatch(std::string_view name, const Asset& asset, const std::type_info& wanted) {
    Debug::LogWarning(Label(asset.path()) + " is a " + Registry::NameOf(typeid(asset)) + ", not a " + Registry::NameOf(wanted));
}

}  // namespace Engine
