#pragma once
// Builds a test drive when its scene starts: the named arena from the arenas bundle and the named
// car from the cars bundle at one of the arena's start positions.
#include <string>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class TestDriveSetup final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(TestDriveSetup)

    std::string arena;      // the arena's fileName
    std::string car;        // the car's name (or fileName)
    int startPosition = 0;  // index into the arena's start positions

    void Awake() override;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
