#pragma once
// Where the match takes its content: the cars and arenas of the catalog, and their templates in
// the content bundles. Missing content gives nothing after the catalog's or the store's warning.
// (The catalog's own types stay out of this header: their Vehicle would clash with the vehicle
// namespace of the car controller that match code includes.)
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"

namespace Quarlow::Projects::Ironhowl::Match::MatchContent {

struct CatalogItem {
    int id = 0;
    std::string name;      // display name; a car's match template is named by it
    std::string fileName;  // an arena's template is named by it
};

// In catalog order; empty while the catalog cannot be loaded.
std::vector<CatalogItem> Cars();
std::vector<CatalogItem> Arenas();
std::optional<CatalogItem> Car(int id);
std::optional<CatalogItem> Arena(int id);

// The car's match template, by the vehicle's name. A respawn comes after the countdown has
// released the cars bundle, so a released bundle is loaded again first.
std::shared_ptr<Engine::TemplateAsset> CarTemplate(const std::string& vehicleName);

// The arena's template, by the arena's fileName.
std::shared_ptr<Engine::TemplateAsset> ArenaTemplate(const std::string& fileName);

}  // namespace Quarlow::Projects::Ironhowl::Match::MatchContent
