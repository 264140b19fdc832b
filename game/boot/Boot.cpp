/*
 * Prepares the boot module in two steps: RegisterTypes describes the components to the registry,
 * then Install connects the loading screen and registers the first scene. RegisterTypes goes first
 * because Install loads scene content. Neither of them enters a scene.
 */
#include "game/boot/Boot.h"

#include <string>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/CheckLevel.h"
#include "game/boot/DontDestroyObject.h"
#include "game/boot/HideLoadingOnStart.h"
#include "game/boot/Initializer.h"
#include "game/boot/LOADING.h"
#include "game/boot/LoadSceneButton.h"
#include "game/boot/ShowroomArena.h"
#include "game/boot/ShowroomCar.h"
#include "game/boot/ShowroomPlatform.h"
#include "game/content/ASSETBUNDLES.h"

namespace Quarlow::Projects::Ironhowl::Boot {

void RegisterTypes() {
    using Engine::Registry;
    Registry::Component<LOADING>()
        .Field("pnlLoading", &LOADING::pnlLoading)
        .Field("panelGroup", &LOADING::panelGroup)
        .Field("txtMessage", &LOADING::txtMessage)
        .Field("transitionTime", &LOADING::transitionTime);
    Registry::Component<Initializer>();
    Registry::Component<CheckLevel>();
    Registry::Component<DontDestroyObject>();
    Registry::Component<HideLoadingOnStart>();
    // The enum is registered before the component whose target field uses it.
    Registry::Enum<LoadSceneButton::Target>("LoadSceneButton.Target", {{"Menu", 0}, {"Game", 1}});
    Registry::Component<LoadSceneButton>().Field("target", &LoadSceneButton::target);
    Registry::Component<ShowroomCar>();
    Registry::Component<ShowroomArena>().Field("placeholders", &ShowroomArena::placeholders);
    Registry::Component<ShowroomPlatform>().Field("size", &ShowroomPlatform::size).Field("color", &ShowroomPlatform::color);
}

bool Install() {
    // Both slots call static functions of LOADING, so they can be set before a loading screen
    // exists: until then Show runs postCall at once and LoadingValue does nothing.
    Utils::ASSETBUNDLES::loadingScreen = {
        .Show = [](bool instant, Utils::Action postCall) { LOADING::Show(instant, std::move(postCall)); },
        .LoadingValue = [](float value) { LOADING::LoadingValue(value); },
    };
    const auto launcher = Engine::Resources::Load<Engine::SceneAsset>(kLauncherResource);
    if (!launcher) {
        Engine::Debug::LogError("The first scene (resources/" + std::string(kLauncherResource) +
                                ".scene) could not be loaded. Reinstall the game.");
        return false;
    }
    // The name must stay equal to the one CheckLevel loads when a scene is started on its own.
    Engine::SceneManager::RegisterScene("Launcher", launcher->Builder());
    return true;
}

}  // namespace Quarlow::Projects::Ironhowl::Boot
