#pragma once
// The steps every script can use, registered by group.
#include "engine/automation/StepRegistry.h"

namespace Engine {

void RegisterBuiltinSteps(StepRegistry& registry);

// wait frames|seconds|scene|object|log, quit.
void RegisterFlowSteps(StepRegistry& registry);
// axis, release axis|button|key, hold button|key, press key.
void RegisterInputSteps(StepRegistry& registry);
// set int|float|string, delete, expect int|float|string|absent|present.
void RegisterPrefsSteps(StepRegistry& registry);
// expect scene|active|log|no-log.
void RegisterWorldSteps(StepRegistry& registry);

}  // namespace Engine
