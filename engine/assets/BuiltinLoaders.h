#pragma once
// The loaders the asset table starts with: templates, scenes, settings assets and text.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine::BuiltinLoaders {

struct Entry {
    std::string extension;
    AssetLoader loader;
    LoaderThreading threading;
};

std::vector<Entry> All();

}  // namespace Engine::BuiltinLoaders
