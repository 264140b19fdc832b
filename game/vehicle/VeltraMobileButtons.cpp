/*
 * Switches the buttons' whole object off as it wakes, unless the application reports a mobile
 * platform.
 */
#include "game/vehicle/VeltraMobileButtons.h"

#include "engine/runtime/Application.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraMobileButtons::Awake() {
    if (!Engine::Application::isMobilePlatform()) gameObject()->SetActive(false);
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
