#pragma once
// Building blocks for step kinds: most steps either act at once or wait for a condition.
#include <functional>
#include <memory>
#include <string>

#include "engine/automation/Step.h"

namespace Engine {

// Waits give up after this many engine-clock seconds unless the step says "timeout S".
inline constexpr double kDefaultWaitTimeout = 30.0;

using StepAction = std::function<StepResult(StepContext&)>;
using StepCondition = std::function<bool(StepContext&)>;
using StepObservation = std::function<std::string(StepContext&)>;

// A step that acts and finishes in the frame it starts.
std::unique_ptr<Step> MakeInstantStep(StepAction action);
// A step that finishes in the first frame in which condition holds. After `timeout` seconds of
// the engine clock it fails with "timed out after S s: " + seen() ("expected ..., found ...").
std::unique_ptr<Step> MakeWaitStep(StepCondition condition, double timeout, StepObservation seen);

// "\"text\"" with quotes and backslashes escaped, as a script would write it.
std::string QuoteForScript(std::string_view text);
// Shortest text that reads back as the same float ("0.1", "1e+20").
std::string FormatFloat(float value);

}  // namespace Engine
