/*
 * Enabled lights add themselves to one shared registry and leave it when disabled, so All() reads
 * that list without searching the scene.
 */
#include "engine/render/Light.h"

#include "engine/render/ComponentRegistry.h"

namespace Engine {
namespace {
ComponentRegistry<Light>& Lights() {
    static ComponentRegistry<Light> registry;
    return registry;
}
}  // namespace

void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }
const std::vector<Light*>& Light::All() { return Lights().items(); }

}  // namespace Engine
