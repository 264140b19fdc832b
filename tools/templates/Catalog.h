#pragma once
// The catalog entries the templates are written for, read from the catalog settings asset.
#include <filesystem>
#include <string>
#include <vector>

namespace Templates {

struct CatalogEntry {
    int id = 0;
    std::string fileName;  // lower case: the template's and the model's file name
    std::string name;      // display name: the template's root object
};

struct Catalog {
    std::vector<CatalogEntry> cars;  // the vehicles, then the secret vehicle
    std::vector<CatalogEntry> arenas;
};

// Throws std::runtime_error naming the file when it cannot be read.
Catalog ReadCatalog(const std::filesystem::path& assetsFile);

}  // namespace Templates
