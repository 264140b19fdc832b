#pragma once
// The parameters one car family is built from. z runs from the rear bumper (-length/2) to the
// nose (+length/2), y up from the ground, x to the right; all in metres.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "tools/meshgen/Shapes.h"

#include <optional>
#include <vector>

namespace Meshgen {

using Engine::Vector2;

enum class Family {
    Sedan, Hatchback, StationWagon, Pickup, Van, Bus, Truck, SportsCar, MuscleCar, RallyCar, Buggy,
    ChristmasTruck, MonsterTruck, WishCar,
};

// Family details beyond the common body (see CarExtras.cpp).
enum class Extra {
    PickupBed, CargoBox, ExhaustStack, Spoiler, RearWing, BonnetScoop, RacingStripes, RoofRails, RoofScoop,
    Mudflaps, SpotLights, OpenFrame, ChristmasDecorations, MonsterSuspension, LightBar,
};

// The greenhouse above the beltline, a prismoid seen from the side as the quadrilateral
// (rearBase, belt) (frontBase, belt) (frontRoof, roof) (rearRoof, roof).
struct Cabin {
    float rearBase = 0, rearRoof = 0, frontRoof = 0, frontBase = 0;
    float belt = 0, roof = 0;
    float beltHalfWidth = 0, roofHalfWidth = 0;
    std::vector<float> pillars;  // z of the pillars between side windows
    int glazedPanes = 99;        // side windows that have glass, from the front (a panel van has 1)
    bool accentRoof = false;
};

struct DoorSpan {
    float front = 0, back = 0;  // z of the hinge edge and of the rear edge
};

enum class BootKind { None, Lid, Tailgate };

struct LidSpan {
    float back = 0, front = 0;  // z range on the body's top
};

// Where the right-hand lamp of a pair goes; a zero field is worked out from the body's end.
struct LampPlacement {
    float x = 0, y = 0, z = 0;
};

struct CarDesign {
    // Lower body, lofted along z.
    float length = 4.5f;
    std::vector<Vector2> top;     // (z, y) of its top, rear to front
    std::vector<Vector2> bottom;  // (z, y) of its underside, before the wheel arches
    std::vector<Vector2> plan;    // (z, half width)
    float bottomChamfer = 0.08f, topChamfer = 0.12f;
    float roundness = 0;  // > 0: superellipse sections of this exponent instead of chamfered boxes
    std::optional<Cabin> cabin;
    // Glass skinning a rounded body that has no cabin; a window right of the centre line is
    // repeated on the left.
    std::vector<SurfacePatch> glassPatches;

    // Running gear.
    float wheelRadius = 0.33f, wheelWidth = 0.22f, trackHalf = 0.76f;
    std::vector<float> axles;  // z, front axle first; a third axle is the extra rear pair

    // Opening parts.
    std::vector<DoorSpan> doors;  // a door on each side per span: front doors, then rear doors
    float doorTop = 0;            // 0: just under the top of the lower body
    std::optional<LidSpan> bonnet;
    BootKind boot = BootKind::None;
    LidSpan bootLid;          // for BootKind::Lid
    float lidHalfWidth = 0;   // 0: the flat of the top, between the shoulders

    bool roundLamps = false;
    LampPlacement headLamps, tailLamps;
    float bumperHalfWidth = 0;  // 0: the body's width at each end
    std::optional<Engine::Vector3> cockpit;  // the driver's eye; worked out from the cabin otherwise

    std::vector<Extra> extras;
};

CarDesign DesignFor(Family family);

}  // namespace Meshgen
