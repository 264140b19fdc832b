/*
 * Copies rounded readings from the inputs component on the same object into whichever labels are
 * set, in an endless routine that Start launches once.
 */
#include "game/vehicle/VeltraUIDashboardDisplay.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "game/vehicle/VeltraDashboardInputs.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

namespace {
std::string Whole(float value) { return std::to_string(Engine::Mathf::RoundToInt(value)); }
}  // namespace

std::string VeltraUIDashboardDisplay::GearText(float gear) { return gear >= 0.0f ? Whole(gear + 1.0f) : "R"; }

void VeltraUIDashboardDisplay::Start() {
    inputs = gameObject()->GetComponent<VeltraDashboardInputs>();
    StartRoutine(Refresh());
}

Engine::Routine VeltraUIDashboardDisplay::Refresh() {
    while (true) {
        // Tested again on each pass, so inputs assigned after Start show up within 0.04 s and a
        // car without them merely keeps waiting.
        if (inputs) {
            if (RPMLabel) RPMLabel->text = Whole(inputs->RPM);
            if (KMHLabel) KMHLabel->text = Whole(inputs->KMH);
            if (GearLabel) GearLabel->text = GearText(inputs->Gear);
        }
        co_await Engine::WaitSeconds{0.04f};
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
