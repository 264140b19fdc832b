/*
 * Awake registers the first component as the instance, and the static getters reach their tables
 * through it.
 */
#include "game/content/ContentManager.h"

#include "engine/runtime/Object.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
Engine::Ref<ContentManager> instance;  // empty again once its scene is gone
}  // namespace

ContentManager* ContentManager::main() { return instance.Get(); }

// The result points into the component itself, so don't keep it beyond the component's life.
const std::map<int, ArenaItem>* ContentManager::Arenas() {
    ContentManager* manager = main();
    return manager ? &manager->arenas : nullptr;
}

const std::map<int, std::string>* ContentManager::Cars() {
    ContentManager* manager = main();
    return manager ? &manager->cars : nullptr;
}

void ContentManager::Awake() {
    if (instance && instance.Get() != this) {
        // Returning before the assignment keeps the first instance registered.
        Engine::Object::Destroy(this);
        return;
    }
    instance = this;
}

}  // namespace Quarlow::Projects::Ironhowl
