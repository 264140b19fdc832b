#include "game/config/CoreObject.h"

#include "game/config/ResourceSingleton.h"

namespace Quarlow::Projects::Ironhowl {

// Gets the object from the slot that LoadResourceSingleton keeps for this class.
CoreObject* CoreObject::main() { return LoadResourceSingleton<CoreObject>("Core"); }

}  // namespace Quarlow::Projects::Ironhowl
