/*
 * Lists flares in a registry from OnEnable until OnDisable; the function-local static is built on
 * first use, whatever the initialisation order.
 */
#include "engine/render/LensFlare.h"

#include "engine/render/ComponentRegistry.h"

namespace Engine {
namespace {
ComponentRegistry<LensFlare>& Flares() {
    static ComponentRegistry<LensFlare> registry;
    return registry;
}
}  // namespace

void LensFlare::OnEnable() { Flares().Add(this); }
void LensFlare::OnDisable() { Flares().Remove(this); }
const std::vector<LensFlare*>& LensFlare::All() { return Flares().items(); }

}  // namespace Engine
