/*
 * Awake settles which copy stays, and Start then uses the absence of a loading screen as the sign
 * that the boot sequence has not run.
 */
#include "game/boot/CheckLevel.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/boot/LOADING.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
constexpr const char* kLauncher = "Launcher";

Engine::Ref<CheckLevel>& Instance() {
    static Engine::Ref<CheckLevel> instance;
    return instance;
}
}  // namespace

CheckLevel* CheckLevel::main() { return Instance().Get(); }

void CheckLevel::Awake() {
    if (main() && main() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Instance().Reset(this);
    gameObject()->DontDestroyOnLoad();
}

void CheckLevel::Start() {
    if (LOADING::main()) return;
    // Without the name test, a "Launcher" that has no loading screen would load itself again.
    if (Engine::SceneManager::GetActiveScene().name() != kLauncher) Engine::SceneManager::LoadScene(kLauncher);
}

}  // namespace Quarlow::Projects::Ironhowl
