/*
 * Flattens the catalog's vehicles and arenas into plain CatalogItem values, and fetches their
 * templates from the bundles by key. The lists are built afresh on every call, so a lookup by id
 * copies the whole list before scanning it, and callers that need several items do better to keep
 * the list.
 */
#include "game/match/MatchContent.h"

#include "engine/core/Log.h"
#include "game/content/AssetBundles.h"
#include "game/content/Assets.h"
#include "game/content/BundleSettings.h"
#include "game/content/BundleTable.h"

namespace Quarlow::Projects::Ironhowl::Match::MatchContent {

namespace {

// Fits any entry type with id, name and fileName, so vehicles and arenas share it.
template <class Entry>
std::vector<CatalogItem> Items(const std::vector<Entry>& entries) {
    std::vector<CatalogItem> items;
    for (const Entry& entry : entries) items.push_back({entry.id, entry.name, entry.fileName});
    return items;
}

// The first entry wins if an id occurs twice. An unloaded catalog gives an empty list and so the
// same nullopt as an unknown id.
std::optional<CatalogItem> WithId(const std::vector<CatalogItem>& items, int id) {
    for (const CatalogItem& item : items)
        if (item.id == id) return item;
    return std::nullopt;
}

}  // namespace

using Utils::AssetBundles;

std::vector<CatalogItem> Cars() {
    const auto catalog = Assets::Instance();
    return catalog ? Items(catalog->Vehicles()) : std::vector<CatalogItem>{};
}

std::vector<CatalogItem> Arenas() {
    const auto catalog = Assets::Instance();
    return catalog ? Items(catalog->Arenas()) : std::vector<CatalogItem>{};
}

std::optional<CatalogItem> Car(int id) { return WithId(Cars(), id); }
std::optional<CatalogItem> Arena(int id) { return WithId(Arenas(), id); }

std::shared_ptr<Engine::TemplateAsset> CarTemplate(const std::string& vehicleName) {
    const std::string& key = Utils::BundleSettings().keyCars();
    // Virtual bundles skip the loaded check and the reload.
    if (!Utils::IsVirtualBundles() && !Utils::BundleTables::Loaded(AssetBundles::bundles(), key)) {
        Engine::Debug::Log("Match: the bundle " + key + " was released; loading it again for " + vehicleName);
        AssetBundles::LoadBundle(key);
    }
    return AssetBundles::LoadAsset<Engine::TemplateAsset>(key, vehicleName);
}

std::shared_ptr<Engine::TemplateAsset> ArenaTemplate(const std::string& fileName) {
    return AssetBundles::LoadAsset<Engine::TemplateAsset>(Utils::BundleSettings().keyArenas(), fileName);
}

}  // namespace Quarlow::Projects::Ironhowl::Match::MatchContent
