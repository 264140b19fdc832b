/*
 * Reaches the start defaults through the loaded GravikObject, returning pointers into it and
 * passing a failed load on as nullptr.
 */
#include "game/config/Gravik.h"

#include "game/config/GravikObject.h"

namespace Quarlow::Projects::Ironhowl {

Gravik* Gravik::settings() {
    GravikObject* object = GravikObject::main();
    return object ? &object->m_settings : nullptr;
}

const Gravik::Classes::Start* Gravik::start() {
    Gravik* gravik = settings();
    return gravik ? &gravik->m_start : nullptr;
}

}  // namespace Quarlow::Projects::Ironhowl
