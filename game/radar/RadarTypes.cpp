#include "game/radar/RadarTypes.h"

#include "engine/assets/Registry.h"
#include "game/radar/radar.h"

namespace Quarlow::Projects::Ironhowl::Radar {

void RegisterTypes() { Engine::Registry::Component<radar>(); }

}  // namespace Quarlow::Projects::Ironhowl::Radar
