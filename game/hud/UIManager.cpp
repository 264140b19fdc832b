#include "game/hud/UIManager.h"

namespace Quarlow::Projects::Ironhowl::Hud {

void UIManager::StartMatch() {}
void UIManager::ScoresAnimation(const std::string&, int, float) {}
void UIManager::DefineCurCarTimer(Vehicle::VeltraCarControllerV2*) {}
void UIManager::Finish() {}
void UIManager::FinishLast() {}

}  // namespace Quarlow::Projects::Ironhowl::Hud
