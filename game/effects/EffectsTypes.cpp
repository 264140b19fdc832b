/*
 * Tells the engine's registry which components content may carry and which of their members it may
 * set. Each entry ties a name used in content to a member pointer, so a member can be renamed in
 * code as long as its string stays the same. Members left out are run-time state or references
 * that the components look up themselves.
 */
#include "game/effects/EffectsTypes.h"

#include "engine/assets/Registry.h"
#include "game/effects/EFFECTS.h"
#include "game/effects/LightFlash.h"
#include "game/effects/ParticleSystemUncsaledTime.h"
#include "game/effects/VeltraSkidmarks.h"
#include "game/effects/VeltraWheelSkidmarks.h"
#include "game/effects/fire_wiggle.h"
#include "game/effects/lookAt.h"
#include "game/effects/wind_rot.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Effects {

void RegisterTypes() {
    using Engine::Registry;
    using namespace Vehicle;

    // What templates set; the rest is found or made at run time.
    Registry::Component<EFFECTS>()
        .Field("rootEffects", &EFFECTS::rootEffects)
        .Field("detonationName", &EFFECTS::detonationName)
        .Field("audioDetonation", &EFFECTS::audioDetonation)
        .Field("deltaRotX", &EFFECTS::deltaRotX)
        .Field("deltaRotY", &EFFECTS::deltaRotY)
        .Field("deltaRotZ", &EFFECTS::deltaRotZ)
        .Field("power", &EFFECTS::power);
    Registry::Component<VeltraSkidmarks>()
        .Field("maxMarks", &VeltraSkidmarks::maxMarks)
        .Field("markWidth", &VeltraSkidmarks::markWidth)
        .Field("groundOffset", &VeltraSkidmarks::groundOffset)
        .Field("minDistance", &VeltraSkidmarks::minDistance)
        .Field("indexShift", &VeltraSkidmarks::indexShift);
    // The rigid body, the wheel collider and the shared marks are not fields because Start() looks
    // them up.
    Registry::Component<VeltraWheelSkidmarks>()
        .Field("vehicle", &VeltraWheelSkidmarks::vehicle)
        .Field("startSlipValue", &VeltraWheelSkidmarks::startSlipValue);
    Registry::Component<fire_wiggle>().Field("fire_k", &fire_wiggle::fire_k);
    // Optional in content: Awake() looks on its own object when this is unset.
    Registry::Component<ParticleSystemUncsaledTime>().Field("ps", &ParticleSystemUncsaledTime::ps);
    Registry::Component<LightFlash>().Field("duration", &LightFlash::duration);
    // Registered without fields, so content can attach it but has nothing to set on it.
    Registry::Component<wind_rot>();
    Registry::Component<lookAt>().Field("player", &lookAt::player);
}

}  // namespace Quarlow::Projects::Ironhowl::Effects
