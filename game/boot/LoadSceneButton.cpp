/*
 * Ties the Button on the same object to a scene change; without a Button, a warning is logged and
 * nothing is hooked up.
 */
#include "game/boot/LoadSceneButton.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "game/boot/BootHooks.h"
#include "game/boot/Initializer.h"

namespace Quarlow::Projects::Ironhowl {

void LoadSceneButton::Awake() {
    auto* button = gameObject()->GetComponent<Engine::Button>();
    if (!button) {
        Engine::Debug::LogWarning("LoadSceneButton on '" + name() + "' has no Button to listen to");
        return;
    }
    button->onClick.AddListener([this] {
        // The listener reads target when the click comes, so a change made after Awake still
        // counts.
        target == Target::Menu ? Initializer::LoadMenu() : Initializer::LoadGame();
        BootHooks::AudioManager.PlayButton();
    });
}

}  // namespace Quarlow::Projects::Ironhowl
