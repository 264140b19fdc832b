/*
 * Sorts the needle objects into the fields of the chosen kind, leaving the other kind's fields
 * untouched.
 */
#include "game/vehicle/VeltraDashboardInputs.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

void VeltraDashboardInputs::GetNeedles() {
    if (_UIType == 0) {
        // A missing needle object gives a null transform.
        RPMNeedleUI = RPMNeedle ? RPMNeedle->transform() : nullptr;
        KMHNeedleUI = KMHNeedle ? KMHNeedle->transform() : nullptr;
    } else {
        RPMNeedleAltUI = RPMNeedle;
        KMHNeedleAltUI = KMHNeedle;
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
