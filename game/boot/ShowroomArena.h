#pragma once
// The menu stage's surroundings: the chosen arena's template (the catalog's fileName, from the
// arenas bundle) placed on this object when it starts; the stand-ins (a plain ground, a sun: the
// arena brings its own) are hidden once it stands.
// The showroom of the menu takes this over with its arena list.
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

namespace Quarlow::Projects::Ironhowl {

class ShowroomArena final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(ShowroomArena)

    std::vector<Engine::Ref<Engine::GameObject>> placeholders;  // shown while no arena template exists

    void Start() override;
};

}  // namespace Quarlow::Projects::Ironhowl
