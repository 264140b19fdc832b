/*
 * Fills the given registry with the built-in steps by calling each group's registration function
 * in turn.
 */
#include "engine/automation/BuiltinSteps.h"

namespace Engine {

void RegisterBuiltinSteps(StepRegistry& registry) {
    RegisterFlowSteps(registry);
    RegisterInputSteps(registry);
    RegisterPrefsSteps(registry);
    RegisterWorldSteps(registry);
}

}  // namespace Engine
