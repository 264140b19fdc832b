#pragma once
#include "app/LaunchOptions.h"

namespace Quarlow::Projects::Ironhowl::App {

// --match and --demo: the match that starts once the boot has reached the menu, and the demo
// that plays it to its end. Nothing without either option. Needs a running Runtime.
void InstallMatchOptions(const LaunchOptions& options);

}  // namespace Quarlow::Projects::Ironhowl::App
