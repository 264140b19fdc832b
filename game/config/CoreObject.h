#pragma once
// The settings asset that carries Core, loaded once from the built-in resource "Core".
#include "engine/assets/Asset.h"
#include "game/config/Core.h"

namespace Quarlow::Projects::Ironhowl {

class CoreObject final : public Engine::Asset {
public:
    // Kept for the rest of the process once loaded; while the resource is missing, every call
    // tries again (and gives nullptr). Main thread.
    static CoreObject* main();

    Core m_core;
};

}  // namespace Quarlow::Projects::Ironhowl
