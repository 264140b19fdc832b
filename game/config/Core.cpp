/*
 * Finds the configuration blocks inside the loaded CoreObject and converts bundle settings into
 * usable forms. The block accessors go through main() and return pointers into that object, so no
 * block is copied and a missing resource comes out as nullptr.
 */
#include "game/config/Core.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/config/CoreObject.h"

namespace Quarlow::Projects::Ironhowl {

Core* Core::main() {
    CoreObject* object = CoreObject::main();
    return object ? &object->m_core : nullptr;
}

const Core::Classes::Legal* Core::legal() {
    Core* core = main();
    return core ? &core->m_legal : nullptr;
}

const Core::Classes::Social* Core::social() {
    Core* core = main();
    return core ? &core->m_social : nullptr;
}

const Core::Classes::Bundles* Core::bundles() {
    Core* core = main();
    return core ? &core->m_bundles : nullptr;
}

const Core::Classes::Project* Core::project() {
    Core* core = main();
    return core ? &core->m_project : nullptr;
}

BackendSettings* Core::backend() {
    Core* core = main();
    return core ? &core->m_backend : nullptr;
}

int Core::Classes::Bundles::keySize() const {
    int size = 0;
    const char* end = m_keySize.data() + m_keySize.size();
    auto [stop, error] = std::from_chars(m_keySize.data(), end, size);
    // The whole text must be consumed: "16" gives 16, while "16 " stops at the space and gives 0,
    // as do empty text and a number too large for int.
    if (error != std::errc() || stop != end) {
        Engine::Debug::LogWarning("Core bundles: the key size is not a decimal number");  // the value is a secret
        return 0;
    }
    return size;
}

std::vector<std::string> Core::Classes::Bundles::collection() const {
    return {keyScenes(), keyCars(), keyArenas(), keyExtentions()};
}

}  // namespace Quarlow::Projects::Ironhowl
