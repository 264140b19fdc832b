// The node tree of a car:
//
//   <name>                          root
//     Body                          lower body, cabin, trim: the mesh that dents
//       Door_FL Door_FR [Door_RL Door_RR]   at the hinge line (front edge), swinging about +Y
//       Bonnet                      at its hinge (rear edge), swinging about X
//       Boot                        lid: hinge at its front edge; tailgate: along its top edge
//       Glass
//       HeadLight_L/R               facing +Z
//       BrakeLight_L/R ReverseLight_L/R   turned to face -Z
//       Decorations                 (Christmas truck)
//       Cockpit                     the driver's eye
//       Exhaust                     facing the way the gas leaves
//     Wheel_FL Wheel_FR Wheel_RL Wheel_RR [Wheel_RL2 Wheel_RR2]   at the wheel centre
//     CenterOfMass
//     Collider                      convex-friendly hull of the body
//
// _L is the car's left (-X in the engine, +X in the glTF file).
#include "tools/meshgen/CarBuilder.h"

#include "tools/meshgen/CarBody.h"
#include "tools/meshgen/CarBuild.h"
#include "tools/meshgen/CarCabin.h"
#include "tools/meshgen/CarCollider.h"
#include "tools/meshgen/Shapes.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Meshgen {

namespace {

Node Marker(std::string name, const Vector3& at, const Vector3& facing = Vector3::forward) {
    return {std::move(name), at, Engine::Quaternion::LookRotation(facing)};
}

void AddBodyShell(CarBuild& car) {
    car.shape.AddTo(car.body, car.materials.Paint());
    if (car.design.cabin) {
        const int roof = car.design.cabin->accentRoof ? car.materials.Accent() : car.materials.Paint();
        AddCabin(*car.design.cabin, car.shape.MaxEdge(), {car.materials.Paint(), roof, car.materials.Glass()}, car.body,
                 car.glass);
    }
    // Chords between the resampled points cut a little into a curved body: lift the glass clear.
    const SectionAt section = [&car](float z) { return car.shape.Section(z); };
    for (const SurfacePatch& patch : car.design.glassPatches) {
        SurfacePanel(car.glass, car.materials.Glass(), section, patch, 0.025f, 0.01f);
        if (patch.min.x > 0) {
            SurfacePatch left = patch;
            left.min.x = -patch.max.x, left.max.x = -patch.min.x;
            SurfacePanel(car.glass, car.materials.Glass(), section, left, 0.025f, 0.01f);
        }
    }
}

Vector3 Cockpit(const CarDesign& d) {
    if (d.cockpit) return *d.cockpit;
    const Cabin& c = *d.cabin;
    return {-c.beltHalfWidth * 0.45f, c.belt + 0.6f * (c.roof - c.belt), c.frontRoof - 0.35f};
}

// Low, and a little ahead of the middle of the wheelbase (tandem rear axles count as one).
Vector3 CenterOfMass(const CarDesign& d) {
    const float front = d.axles.front();
    float rear = 0;
    for (size_t i = 1; i < d.axles.size(); ++i) rear += d.axles[i] / static_cast<float>(d.axles.size() - 1);
    const float clearance = ProfileAt(d.bottom, 0);
    return {0, std::min(clearance + 0.2f, d.wheelRadius + 0.1f), (front + rear) / 2 + 0.05f * (front - rear)};
}

}  // namespace

Model BuildCar(const CarEntry& entry) {
    Model model;
    model.root.name = entry.name;
    CarMaterials materials(model, entry.palette);
    const CarDesign design = DesignFor(entry.family);
    const CarBody shape(design);
    CarBuild car{design, shape, materials};

    AddBodyShell(car);
    AddLids(car);
    AddExtras(car);
    AddTrim(car);

    Node body{"Body"};
    body.mesh = car.body;
    for (Node& door : Doors(car)) body.Add(std::move(door));
    if (!car.bonnet.Empty()) body.Add(PartNode("Bonnet", car.bonnetHinge, car.bonnet));
    if (!car.boot.Empty()) body.Add(PartNode("Boot", car.bootHinge, car.boot));
    body.Add(PartNode("Glass", {}, car.glass));
    for (Node& lamp : Lamps(car)) body.Add(std::move(lamp));
    if (!car.decorations.Empty()) body.Add(PartNode("Decorations", {}, car.decorations));
    body.Add(Marker("Cockpit", Cockpit(design)));
    body.Add(Marker("Exhaust", car.exhaust, car.exhaustDirection));

    const Mesh hull = ColliderHull(car.body, materials.Collider());
    model.root.Add(std::move(body));
    for (Node& wheel : Wheels(car)) model.root.Add(std::move(wheel));
    model.root.Add(Marker("CenterOfMass", CenterOfMass(design)));
    model.root.Add(PartNode("Collider", {}, hull));
    return model;
}

}  // namespace Meshgen
