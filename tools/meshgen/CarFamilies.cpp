// One design per family: the silhouettes are in these numbers.
#include "tools/meshgen/CarDesign.h"

namespace Meshgen {

namespace {

// Holds the numbers that shape each car body, one function per silhouette, with DesignFor as the
// entry that picks among them. The top and bottom profiles pair a z position with a height and the
// plan pairs it with a half width, all listed from the rear (negative z) to the front. Each
// silhouette starts from a default CarDesign and overrides what differs, so a field left unset
// keeps its default. The numbers lean on one another: cabin, doors and lids share edges with the
// top profile, so moving one usually means moving its neighbours.
CarDesign Sedan() {
    CarDesign d;
    d.length = 4.5f;
    d.top = {{-2.25f, 0.64f}, {-2.2f, 0.9f}, {-2.05f, 0.95f}, {-1.1f, 0.97f}, {0.95f, 0.97f}, {2.0f, 0.87f}, {2.25f, 0.64f}};
    d.bottom = {{-2.25f, 0.42f}, {-2.0f, 0.27f}, {2.0f, 0.27f}, {2.25f, 0.4f}};
    d.plan = {{-2.25f, 0.85f}, {-1.9f, 0.9f}, {1.85f, 0.9f}, {2.25f, 0.83f}};
    // The first and fourth numbers are the z ends of the cabin's base and the fifth is its height.
    // The top profile is 0.97 at both -1.1 and 0.95, so the cabin meets the body there.
    d.cabin = Cabin{-1.1f, -0.55f, 0.2f, 0.95f, 0.97f, 1.42f, 0.78f, 0.64f, {-0.12f}};
    // Front axle first: Wheels names the first entry F and later ones R.
    d.axles = {1.38f, -1.32f};
    // Door pairs give the larger z first, lids the smaller. The gap between the rows, -0.1 to
    // -0.14, is centred on the cabin's -0.12.
    d.doors = {{0.93f, -0.1f}, {-0.14f, -0.88f}};
    // Starts 0.03 ahead of the cabin's base at 0.95, so the hinge edge stays clear of it.
    d.bonnet = LidSpan{0.98f, 2.05f};
    d.boot = BootKind::Lid;
    // Ends 0.03 behind the cabin's base at -1.1; AddLids hinges the lid on this front edge.
    d.bootLid = {-2.15f, -1.13f};
    return d;
}

CarDesign Hatchback() {
    CarDesign d;
    d.length = 3.95f;
    // Already 0.95 high at the very rear, where the sedan has 0.64, because the tailgate hangs on
    // that end: from 0.92 down to 0.52 with these numbers.
    d.top = {{-1.975f, 0.95f}, {-1.9f, 0.97f}, {0.85f, 0.97f}, {1.75f, 0.86f}, {1.975f, 0.62f}};
    d.bottom = {{-1.975f, 0.4f}, {-1.75f, 0.26f}, {1.75f, 0.26f}, {1.975f, 0.38f}};
    d.plan = {{-1.975f, 0.82f}, {-1.7f, 0.86f}, {1.6f, 0.86f}, {1.975f, 0.8f}};
    d.cabin = Cabin{-1.9f, -1.6f, 0.1f, 0.85f, 0.97f, 1.48f, 0.74f, 0.62f, {-0.42f}};
    d.wheelRadius = 0.31f, d.wheelWidth = 0.2f, d.trackHalf = 0.73f;
    d.axles = {1.25f, -1.22f};
    d.doors = {{0.83f, -0.4f}};
    d.bonnet = LidSpan{0.88f, 1.8f};
    d.boot = BootKind::Tailgate;
    return d;
}

CarDesign StationWagon() {
    CarDesign d;
    d.length = 4.75f;
    d.top = {{-2.375f, 0.95f}, {-2.3f, 0.97f}, {1.0f, 0.97f}, {2.1f, 0.87f}, {2.375f, 0.64f}};
    d.bottom = {{-2.375f, 0.42f}, {-2.1f, 0.27f}, {2.1f, 0.27f}, {2.375f, 0.4f}};
    d.plan = {{-2.375f, 0.86f}, {-2.1f, 0.9f}, {1.9f, 0.9f}, {2.375f, 0.83f}};
    // The roof runs back to -2.12, close to the base's -2.3, which gives the long roof and steep
    // tail.
    d.cabin = Cabin{-2.3f, -2.12f, 0.3f, 1.0f, 0.97f, 1.47f, 0.78f, 0.66f, {-0.05f, -1.15f}};
    d.axles = {1.45f, -1.42f};
    d.doors = {{0.98f, -0.03f}, {-0.07f, -1.0f}};
    d.bonnet = LidSpan{1.03f, 2.15f};
    d.boot = BootKind::Tailgate;
    d.extras = {Extra::RoofRails};
    return d;
}

CarDesign Pickup() {
    CarDesign d;
    d.length = 5.3f;
    // The bed floor is the body's top behind the cab; its walls are an extra.
    d.top = {{-2.65f, 0.86f}, {-0.47f, 0.86f}, {-0.45f, 1.15f}, {0.8f, 1.15f}, {2.4f, 1.1f}, {2.65f, 0.82f}};
    d.bottom = {{-2.65f, 0.55f}, {-2.4f, 0.42f}, {2.4f, 0.42f}, {2.65f, 0.55f}};
    d.plan = {{-2.65f, 0.95f}, {2.2f, 0.97f}, {2.65f, 0.9f}};
    d.bottomChamfer = 0.07f, d.topChamfer = 0.1f;
    // The cabin's back stands at -0.45, exactly where the top profile steps up from the bed's 0.86
    // to the cab's 1.15.
    d.cabin = Cabin{-0.45f, -0.42f, 0.3f, 0.8f, 1.15f, 1.86f, 0.87f, 0.76f, {}};
    d.wheelRadius = 0.4f, d.wheelWidth = 0.26f, d.trackHalf = 0.8f;
    d.axles = {1.7f, -1.55f};
    // Must end ahead of the step at -0.45. Doors takes the lowest top over the span, so 1.15 gives
    // a door top of 1.12; reaching over the bed would drop it to 0.83.
    d.doors = {{0.78f, -0.4f}};
    d.bonnet = LidSpan{0.83f, 2.45f};
    d.extras = {Extra::PickupBed};
    return d;
}

CarDesign Van() {
    CarDesign d;
    d.length = 4.9f;
    d.top = {{-2.45f, 1.05f}, {1.5f, 1.05f}, {2.25f, 0.98f}, {2.45f, 0.7f}};
    d.bottom = {{-2.45f, 0.4f}, {-2.2f, 0.28f}, {2.2f, 0.28f}, {2.45f, 0.38f}};
    d.plan = {{-2.45f, 0.95f}, {2.0f, 0.97f}, {2.45f, 0.88f}};
    // The top profile is flat at 1.05 from the tail to z 1.5, so the long base lies on it without
    // profile points of its own.
    d.cabin = Cabin{-2.43f, -2.4f, 0.8f, 1.5f, 1.05f, 1.98f, 0.85f, 0.8f, {0.05f}, 1};
    d.trackHalf = 0.82f;
    d.axles = {1.55f, -1.5f};
    d.doors = {{1.12f, 0.1f}};
    d.bonnet = LidSpan{1.53f, 2.3f};
    d.boot = BootKind::Tailgate;
    return d;
}

CarDesign Bus() {
    CarDesign d;
    d.length = 11.0f;
    d.top = {{-5.5f, 1.25f}, {5.5f, 1.25f}};
    d.bottom = {{-5.5f, 0.45f}, {-5.2f, 0.36f}, {5.2f, 0.36f}, {5.5f, 0.45f}};
    d.plan = {{-5.5f, 1.23f}, {-5.2f, 1.25f}, {5.2f, 1.25f}, {5.5f, 1.22f}};
    d.bottomChamfer = 0.06f, d.topChamfer = 0.08f;
    // The seven positions are 1.4 apart, from 4.05 back to -4.35, so the side is divided evenly.
    d.cabin = Cabin{-5.45f, -5.38f, 5.3f, 5.46f, 1.25f, 3.05f, 1.17f, 1.12f,
                    {4.05f, 2.65f, 1.25f, -0.15f, -1.55f, -2.95f, -4.35f}};
    d.wheelRadius = 0.5f, d.wheelWidth = 0.3f, d.trackHalf = 1.05f;
    // The rear axles are 1.3 apart and the wheels 1.0 across, leaving 0.3 between the tyres.
    d.axles = {3.3f, -2.55f, -3.85f};
    // The front tyre reaches forward to 3.3 + 0.5 = 3.8, so a back edge at 3.92 clears it.
    d.doors = {{5.25f, 3.92f}};  // ahead of the front axle: driver's door and passenger door
    d.doorTop = 1.22f;
    // A zero lets Lamps derive that coordinate. Only the height is set: derived, it would be 1.25
    // - 0.08 = 1.17. AddTrim puts the grille at this height too.
    d.headLamps = {0, 0.75f, 0};
    d.tailLamps = {0, 0.9f, 0};
    return d;
}

CarDesign Truck() {
    CarDesign d;
    d.length = 7.4f;
    // A cab over the front axle; behind it narrow frame rails carry the cargo box (an extra), so
    // the rear wheels sit outside the rails and need no arches.
    d.top = {{-3.7f, 1.05f}, {2.12f, 1.05f}, {2.15f, 1.95f}, {3.7f, 1.95f}};
    d.bottom = {{-3.7f, 0.62f}, {3.5f, 0.55f}, {3.7f, 0.62f}};
    // The half width jumps from 0.5 to 1.22 just behind the height's step at 2.12 to 2.15; move
    // the two together or the cab's back wall comes apart.
    d.plan = {{-3.7f, 0.5f}, {2.1f, 0.5f}, {2.13f, 1.22f}, {3.55f, 1.22f}, {3.7f, 1.18f}};
    d.bottomChamfer = 0.05f, d.topChamfer = 0.1f;
    d.cabin = Cabin{2.2f, 2.22f, 3.55f, 3.68f, 1.95f, 3.05f, 1.12f, 1.06f, {}};
    // The tyres' inner faces are at 1.0 - 0.16 = 0.84, well outside the rails' 0.5.
    d.wheelRadius = 0.52f, d.wheelWidth = 0.32f, d.trackHalf = 1.0f;
    d.axles = {2.95f, -1.7f, -3.0f};
    d.doors = {{3.45f, 2.3f}};
    // Derived from the cab's top, the lamps would sit at 1.95 - 0.08 = 1.87, right under the
    // windscreen.
    d.headLamps = {0, 0.8f, 0};
    d.tailLamps = {1.0f, 1.25f, -3.65f};  // on the cargo box's back
    // Applies to both ends. Derived from the rails, the rear bumper would be only 0.48 to each
    // side.
    d.bumperHalfWidth = 1.2f;
    d.cockpit = Engine::Vector3(-0.55f, 2.55f, 3.0f);
    d.extras = {Extra::CargoBox, Extra::ExhaustStack};
    return d;
}

CarDesign SportsCar() {
    CarDesign d;
    d.length = 4.35f;
    d.top = {{-2.175f, 0.58f}, {-2.1f, 0.8f}, {-1.6f, 0.84f}, {0.55f, 0.84f}, {1.95f, 0.66f}, {2.175f, 0.46f}};
    d.bottom = {{-2.175f, 0.32f}, {-1.95f, 0.16f}, {1.95f, 0.16f}, {2.175f, 0.24f}};
    d.plan = {{-2.175f, 0.9f}, {-1.6f, 0.98f}, {1.3f, 0.98f}, {2.175f, 0.86f}};
    d.bottomChamfer = 0.06f, d.topChamfer = 0.14f;
    // The rear glass slopes from the roof at -0.5 down to -1.6, more than twice the length of the
    // roof itself, which makes the fastback line.
    d.cabin = Cabin{-1.6f, -0.5f, 0.0f, 0.55f, 0.84f, 1.2f, 0.84f, 0.6f, {}};
    d.wheelRadius = 0.34f, d.wheelWidth = 0.27f, d.trackHalf = 0.82f;
    d.axles = {1.32f, -1.3f};
    d.doors = {{0.53f, -0.82f}};
    d.bonnet = LidSpan{0.58f, 1.95f};
    d.boot = BootKind::Lid;
    d.bootLid = {-2.05f, -1.63f};
    d.extras = {Extra::Spoiler};
    return d;
}

CarDesign MuscleCar() {
    CarDesign d;
    d.length = 4.85f;
    d.top = {{-2.425f, 0.7f}, {-2.36f, 0.9f}, {-1.4f, 0.94f}, {0.75f, 0.94f}, {2.3f, 0.9f}, {2.425f, 0.7f}};
    d.bottom = {{-2.425f, 0.42f}, {-2.2f, 0.22f}, {2.2f, 0.22f}, {2.425f, 0.4f}};
    d.plan = {{-2.425f, 0.92f}, {-2.0f, 0.96f}, {2.1f, 0.96f}, {2.425f, 0.92f}};
    d.bottomChamfer = 0.06f, d.topChamfer = 0.08f;
    d.cabin = Cabin{-1.4f, -0.8f, 0.15f, 0.75f, 0.94f, 1.36f, 0.88f, 0.72f, {}};
    d.wheelRadius = 0.35f, d.wheelWidth = 0.26f, d.trackHalf = 0.8f;
    d.axles = {1.5f, -1.38f};
    d.doors = {{0.73f, -0.92f}};
    d.bonnet = LidSpan{0.78f, 2.3f};
    d.boot = BootKind::Lid;
    d.bootLid = {-2.3f, -1.43f};
    // Rounds the head and brake lamps only; Lamps keeps the reverse lamps rectangular.
    d.roundLamps = true;
    d.extras = {Extra::BonnetScoop, Extra::RacingStripes};
    return d;
}

CarDesign RallyCar() {
    CarDesign d;
    d.length = 4.1f;
    d.top = {{-2.05f, 0.95f}, {-1.98f, 0.98f}, {0.85f, 0.98f}, {1.8f, 0.88f}, {2.05f, 0.64f}};
    d.bottom = {{-2.05f, 0.45f}, {-1.8f, 0.32f}, {1.8f, 0.32f}, {2.05f, 0.45f}};
    d.plan = {{-2.05f, 0.86f}, {-1.8f, 0.9f}, {1.6f, 0.9f}, {2.05f, 0.84f}};
    d.cabin = Cabin{-1.98f, -1.35f, 0.1f, 0.85f, 0.98f, 1.47f, 0.78f, 0.64f, {-0.22f, -1.12f}, 99, true};
    d.wheelRadius = 0.32f, d.trackHalf = 0.77f;
    d.axles = {1.3f, -1.3f};
    // Both rows stop 0.02 short of the cabin's -0.22, the same 0.04 gap as on the sedan.
    d.doors = {{0.83f, -0.2f}, {-0.24f, -0.9f}};
    d.bonnet = LidSpan{0.88f, 1.85f};
    d.boot = BootKind::Tailgate;
    d.extras = {Extra::RearWing, Extra::RoofScoop, Extra::Mudflaps, Extra::SpotLights};
    return d;
}

CarDesign Buggy() {
    CarDesign d;
    d.length = 3.3f;
    // A narrow tub between outboard wheels (so no arches); the frame and cage are an extra.
    d.top = {{-1.55f, 0.78f}, {-1.0f, 0.82f}, {-0.7f, 0.62f}, {0.55f, 0.62f}, {1.2f, 0.74f}, {1.65f, 0.62f}};
    d.bottom = {{-1.55f, 0.4f}, {-1.3f, 0.32f}, {1.3f, 0.32f}, {1.65f, 0.42f}};
    d.plan = {{-1.55f, 0.5f}, {-0.8f, 0.56f}, {0.9f, 0.56f}, {1.65f, 0.32f}};
    d.bottomChamfer = 0.06f, d.topChamfer = 0.1f;
    // The tyres' inner faces are at 0.88 - 0.15 = 0.73, clear of the tub's widest half width of
    // 0.56.
    d.wheelRadius = 0.38f, d.wheelWidth = 0.3f, d.trackHalf = 0.88f;
    d.axles = {1.1f, -1.1f};
    d.bonnet = LidSpan{0.65f, 1.55f};
    d.roundLamps = true;
    // With x at 0 this point is on the centre line, unlike the truck's and the wish car's, which
    // lie to the left.
    d.cockpit = Engine::Vector3(0.0f, 1.25f, -0.15f);
    d.extras = {Extra::OpenFrame};
    return d;
}

CarDesign MonsterTruck() {
    CarDesign d;
    d.length = 5.0f;
    d.top = {{-2.5f, 1.7f}, {-0.55f, 1.7f}, {-0.53f, 1.98f}, {0.7f, 1.98f}, {2.25f, 1.92f}, {2.5f, 1.68f}};
    d.bottom = {{-2.5f, 1.38f}, {-2.3f, 1.28f}, {2.3f, 1.28f}, {2.5f, 1.38f}};
    // The tyres' inner faces are at 1.38 - 0.31 = 1.07, so 1.05 leaves just 0.02; widening the
    // body needs a wider track.
    d.plan = {{-2.5f, 1.02f}, {2.2f, 1.05f}, {2.5f, 0.98f}};
    d.bottomChamfer = 0.06f, d.topChamfer = 0.1f;
    d.cabin = Cabin{-0.53f, -0.5f, 0.25f, 0.7f, 1.98f, 2.62f, 0.95f, 0.82f, {}};
    // Huge wheels wholly outside the body, as on the real thing.
    d.wheelRadius = 0.85f, d.wheelWidth = 0.62f, d.trackHalf = 1.38f;
    d.axles = {1.75f, -1.65f};
    // Ends ahead of the step at -0.53, as on the pickup, so the door top comes from the cab's 1.98
    // and not the bed's 1.7.
    d.doors = {{0.68f, -0.48f}};
    d.bonnet = LidSpan{0.73f, 2.3f};
    d.extras = {Extra::PickupBed, Extra::MonsterSuspension, Extra::LightBar};
    return d;
}

CarDesign WishCar() {
    CarDesign d;
    d.length = 4.3f;
    // One smooth rounded shape, glass skinned onto it: a mystery silhouette.
    d.top = {{-2.15f, 0.6f}, {-2.0f, 0.82f}, {-1.5f, 0.95f}, {-0.95f, 1.22f}, {-0.3f, 1.38f},
             {0.35f, 1.33f}, {0.95f, 1.02f}, {1.7f, 0.84f}, {2.15f, 0.55f}};
    d.bottom = {{-2.15f, 0.42f}, {-1.9f, 0.27f}, {1.9f, 0.27f}, {2.15f, 0.4f}};
    d.plan = {{-2.15f, 0.78f}, {-1.7f, 0.92f}, {1.5f, 0.92f}, {2.15f, 0.78f}};
    d.roundness = 2.6f;
    // Laid out as in Doors: z range, lowest and highest x and y, then the subdivisions. The 5.0
    // lies far outside the body, so it sets no limit. Windscreen, rear window and side glass all
    // stop short of the lids' ends at 0.98 and -1.5.
    d.glassPatches = {{0.4f, 0.92f, {-0.62f, 0.8f}, {0.62f, 5.0f}, 6, 3},
                      {-1.45f, -0.95f, {-0.55f, 0.85f}, {0.55f, 5.0f}, 6, 3},
                      {-0.9f, 0.4f, {0.3f, 1.0f}, {5.0f, 1.25f}, 3, 5}};
    d.wheelRadius = 0.34f, d.wheelWidth = 0.24f;
    d.axles = {1.35f, -1.3f};
    d.doors = {{0.6f, -0.62f}};
    // Without it the door top would follow the arched roof, at about 1.17, and run over the side
    // glass, which starts at 1.0.
    d.doorTop = 0.95f;
    d.bonnet = LidSpan{0.98f, 1.85f};
    d.boot = BootKind::Lid;
    d.bootLid = {-1.95f, -1.5f};
    d.lidHalfWidth = 0.6f;
    d.roundLamps = true;
    d.cockpit = Engine::Vector3(-0.35f, 1.2f, -0.1f);
    return d;
}

}  // namespace

CarDesign DesignFor(Family family) {
    switch (family) {
        case Family::Sedan: return Sedan();
        case Family::Hatchback: return Hatchback();
        case Family::StationWagon: return StationWagon();
        case Family::Pickup: return Pickup();
        case Family::Van: return Van();
        case Family::Bus: return Bus();
        case Family::Truck: return Truck();
        case Family::SportsCar: return SportsCar();
        case Family::MuscleCar: return MuscleCar();
        case Family::RallyCar: return RallyCar();
        case Family::Buggy: return Buggy();
        // Works on its own copy of the truck, so the plain truck stays undecorated, while every
        // change to Truck shows up here too.
        case Family::ChristmasTruck: {
            CarDesign d = Truck();
            d.extras.push_back(Extra::ChristmasDecorations);
            return d;
        }
        case Family::MonsterTruck: return MonsterTruck();
        case Family::WishCar: return WishCar();
    }
    // Reached only by a value that matches no case, so the caller still gets a usable design.
    return Sedan();
}

}  // namespace Meshgen
