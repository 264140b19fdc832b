/*
 * Turns the catalog asset's JSON into flat lists of cars and arenas, and passes a failed read or a
 * missing or mistyped key to the caller as std::runtime_error.
 */
#include "tools/templates/Catalog.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/common/FileIo.h"

namespace Templates {

namespace {

CatalogEntry Entry(const nlohmann::json& item) {
    return {item.at("id").get<int>(), item.at("fileName").get<std::string>(), item.at("name").get<std::string>()};
}

}  // namespace

Catalog ReadCatalog(const std::filesystem::path& assetsFile) {
    std::string error;
    const auto bytes = Tools::ReadFile(assetsFile, &error);
    if (!bytes) throw std::runtime_error(error);
    try {
        const nlohmann::json instance = nlohmann::json::parse(bytes->begin(), bytes->end()).at("fields").at("instance");
        Catalog catalog;
        for (const auto& car : instance.at("vehicles")) catalog.cars.push_back(Entry(car));
        // A single object rather than a list, and required: at() throws when it is absent, so the
        // last car is always this one.
        catalog.cars.push_back(Entry(instance.at("secretVehicle")));
        for (const auto& arena : instance.at("arenas")) catalog.arenas.push_back(Entry(arena));
        return catalog;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(assetsFile.string() + ": not a catalog asset: " + e.what());
    }
}

}  // namespace Templates
