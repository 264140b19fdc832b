#pragma once
// Resource singletons: a settings asset loaded from the built-in resources on first use and kept
// for the rest of the process. A resource that is missing (or not a T) is looked up again on the
// next access, so it is found once it appears. Main thread.
#include <memory>
#include <string_view>

#include "engine/assets/Resources.h"

namespace Quarlow::Projects::Ironhowl {

template <class T>
T* LoadResourceSingleton(std::string_view resourceName) {
    static std::shared_ptr<T> loaded;  // one slot per settings class
    if (!loaded) loaded = Engine::Resources::Load<T>(resourceName);
    return loaded.get();
}

}  // namespace Quarlow::Projects::Ironhowl
