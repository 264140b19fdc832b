#include "game/config/GravikObject.h"

#include "game/config/ResourceSingleton.h"

namespace Quarlow::Projects::Ironhowl {

// Gets the object from the slot that LoadResourceSingleton keeps for this class.
GravikObject* GravikObject::main() { return LoadResourceSingleton<GravikObject>("Gravik"); }

}  // namespace Quarlow::Projects::Ironhowl
