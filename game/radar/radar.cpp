#include "game/radar/radar.h"

namespace Quarlow::Projects::Ironhowl::Radar {

void radar::CreateTarget(const InfoPlayer&, Engine::Transform*, bool) {}
void radar::DestroyTarget(Engine::Transform*) {}
void radar::DestractedTarget(Engine::Transform*) {}

}  // namespace Quarlow::Projects::Ironhowl::Radar
