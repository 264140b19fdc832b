#include "engine/render/RenderSettings.h"

#include "engine/render/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {
namespace {

ComponentRegistry<RenderSettings>& Settings() {
    static ComponentRegistry<RenderSettings> registry;
    return registry;
}

// The host Get() made last: while a scene is being built its component is not enabled yet, so it
// is not registered, and a second Get() must still find it.
Ref<RenderSettings>& Created() {
    static Ref<RenderSettings> created;
    return created;
}

RenderSettings* FindInActiveScene() {
    World* world = World::Current();
    if (!world) return nullptr;
    const Scene* active = &world->ActiveScene();
    if (RenderSettings* created = Created().Get(); created && created->gameObject()->scene() == active) return created;
    for (RenderSettings* settings : Settings().items())
        if (settings->gameObject()->scene() == active) return settings;
    return nullptr;
}

}  // namespace

void RenderSettings::OnEnable() { Settings().Add(this); }
void RenderSettings::OnDisable() { Settings().Remove(this); }

RenderSettings& RenderSettings::Get() {
    if (RenderSettings* found = FindInActiveScene()) return *found;
    GameObject* host = GameObject::Create("RenderSettings");
    host->SetHidden(true);
    RenderSettings* settings = host->AddComponent<RenderSettings>();
    Created().Reset(settings);
    return *settings;
}

const RenderSettings& RenderSettings::Active() {
    static const RenderSettings defaults;
    const RenderSettings* found = FindInActiveScene();
    return found ? *found : defaults;
}

}  // namespace Engine
