#pragma once
// The showroom runs cars without effects: components of this module skip their work there.
#include "engine/runtime/Scene.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

inline bool InMenuScene() { return Engine::SceneManager::GetActiveScene().name() == "Menu"; }

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
