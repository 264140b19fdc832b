/*
 * Calls the static LOADING::Hide once, with its default arguments.
 */
#include "game/boot/HideLoadingOnStart.h"

#include "game/boot/LOADING.h"

namespace Quarlow::Projects::Ironhowl {

void HideLoadingOnStart::Start() { LOADING::Hide(); }

}  // namespace Quarlow::Projects::Ironhowl
