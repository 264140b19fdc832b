#pragma once
// The dashboard's text read-out: rpm, speed and gear ("R" in reverse), refreshed every 0.04 s.
#include <string>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class VeltraDashboardInputs;

class VeltraUIDashboardDisplay final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraUIDashboardDisplay)

    Engine::Ref<VeltraDashboardInputs> inputs;
    Engine::Ref<Engine::Text> RPMLabel;
    Engine::Ref<Engine::Text> KMHLabel;
    Engine::Ref<Engine::Text> GearLabel;

    void Start() override;

    // The gear as shown: the 0-based gear + 1, or "R" below 0.
    static std::string GearText(float gear);

private:
    Engine::Routine Refresh();
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
