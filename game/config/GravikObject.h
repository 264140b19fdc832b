#pragma once
// The settings asset that carries Gravik, loaded once from the built-in resource "Gravik".
#include "engine/assets/Asset.h"
#include "game/config/Gravik.h"

namespace Quarlow::Projects::Ironhowl {

class GravikObject final : public Engine::Asset {
public:
    // Kept for the rest of the process once loaded; while the resource is missing, every call
    // tries again (and gives nullptr). Main thread.
    static GravikObject* main();

    Gravik m_settings;
};

}  // namespace Quarlow::Projects::Ironhowl
