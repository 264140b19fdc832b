#pragma once
// Places a catalog entry's template (a car or an arena, by its fileName) from a content bundle.
#include <string>

#include "engine/runtime/Transform.h"

namespace Quarlow::Projects::Ironhowl {

// The instantiated root, or nullptr when the bundle has no template of that name yet (logged once
// per kind, as content may arrive later than the stage that shows it).
Engine::GameObject* PlaceCatalogTemplate(const std::string& bundleKey, const std::string& fileName, Engine::Transform* parent,
                                         const char* kind);

}  // namespace Quarlow::Projects::Ironhowl
