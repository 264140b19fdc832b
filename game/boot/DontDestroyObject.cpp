/*
 * Marks its object in Awake, ahead of the component's own Start.
 */
#include "game/boot/DontDestroyObject.h"

#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl {

void DontDestroyObject::Awake() { gameObject()->DontDestroyOnLoad(); }

}  // namespace Quarlow::Projects::Ironhowl
