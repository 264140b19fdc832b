/*
 * Connects the content classes to the engine at start-up. It first gives the settings loaders a
 * lookup that goes through AssetBundles, then describes the enum, structs, asset and component to
 * the registry as pairs of a text name and a member pointer.
 */
#include "game/content/ContentTypes.h"

#include "engine/assets/Registry.h"
#include "game/config/BundleAssets.h"
#include "game/content/AssetBundles.h"
#include "game/content/AssetsObject.h"
#include "game/content/ContentManager.h"

namespace Quarlow::Projects::Ironhowl::Content {

void RegisterTypes() {
    using Engine::Registry;

    // The settings loaders take bundle assets through the store, with its warnings.
    SetBundleAssetLookup([](std::string_view key, std::string_view name) {
        // The store is called with strings, so both views are copied into strings of their own.
        return Quarlow::Utils::AssetBundles::LoadAsset<Engine::Asset>(std::string(key), std::string(name));
    });

    std::vector<std::pair<std::string, int64_t>> categories;
    // The index serves as the enum value, which holds only while the name array follows the enum's
    // numbering: index 1 gives "Classic", and Classic is 1.
    for (size_t i = 0; i < kVehicleCategoryNames.size(); ++i) categories.emplace_back(kVehicleCategoryNames[i], i);
    Registry::Enum<VehicleCategory>("VehicleCategory", std::move(categories));

    // The quoted name is separate from the member pointer, so renaming a member in C++ need not
    // change the registered name.
    Registry::Struct<Vehicle>("Vehicle")
        .Field("id", &Vehicle::id)
        .Field("fileName", &Vehicle::fileName)
        .Field("name", &Vehicle::name)
        .Field("category", &Vehicle::category)
        .Field("price", &Vehicle::price)
        .Field("sprite", &Vehicle::sprite)
        .Field("isNew", &Vehicle::isNew);
    Registry::Struct<Arena>("Arena")
        .Field("id", &Arena::id)
        .Field("fileName", &Arena::fileName)
        .Field("name", &Arena::name)
        .Field("price", &Arena::price)
        .Field("sprite", &Arena::sprite)
        .Field("isNew", &Arena::isNew);
    Registry::Struct<Assets>("Assets")
        .Field("vehicles", &Assets::vehicles)
        .Field("secretVehicle", &Assets::secretVehicle)
        .Field("arenas", &Assets::arenas);
    Registry::Asset<AssetsObject>("AssetsObject").Field("instance", &AssetsObject::instance);

    // This is the value type of ContentManager's arenas table, registered next.
    Registry::Struct<ArenaItem>("ArenaItem")
        .Field("name", &ArenaItem::name)
        .Field("sprite", &ArenaItem::sprite)
        .Field("price", &ArenaItem::price);
    Registry::Component<ContentManager>().Field("arenas", &ContentManager::arenas).Field("cars", &ContentManager::cars);
}

}  // namespace Quarlow::Projects::Ironhowl::Content
