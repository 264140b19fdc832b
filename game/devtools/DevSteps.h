#pragma once
// Script steps for the developer's scenes:
//   load scene NAME                  load any scene of the scenes bundle, as the console's command
//   expect speed NAME_OR_PATH OP X   the object's rigid body speed in m/s (OP as expect int)
namespace Quarlow::Projects::Ironhowl::DevTools {

void RegisterDevSteps();

}  // namespace Quarlow::Projects::Ironhowl::DevTools
