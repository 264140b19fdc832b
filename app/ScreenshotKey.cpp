/*
 * Polls F12 on every update of a component that lives on its own host object, and passes a press
 * on as a screenshot request.
 */
#include "app/ScreenshotKey.h"

#include "engine/devtools/Screenshots.h"
#include "engine/input/Input.h"
#include "game/services/ServiceHost.h"

namespace Quarlow::Projects::Ironhowl::App {

void ScreenshotKey::Install() {
    Utils::CreateHost<ScreenshotKey>("ScreenshotKey", {.hidden = true, .survivesSceneChanges = true});
}

void ScreenshotKey::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F12)) Engine::Screenshots::Request();
}

}  // namespace Quarlow::Projects::Ironhowl::App
