#pragma once
// One car's geometry while it is built, in model space; CarBuilder splits it into nodes.
#include "tools/meshgen/CarBody.h"
#include "tools/meshgen/CarDesign.h"
#include "tools/meshgen/CarMaterials.h"
#include "tools/meshgen/Mesh.h"
#include "tools/meshgen/Model.h"

#include <vector>

namespace Meshgen {

constexpr float PanelGap = 0.005f, PanelThickness = 0.04f;  // opening parts stand proud of the body

struct CarBuild {
    const CarDesign& design;
    const CarBody& shape;
    CarMaterials& materials;

    Mesh body, glass, bonnet, boot, decorations;
    Vector3 bonnetHinge, bootHinge;
    Vector3 exhaust, exhaustDirection{0, 0, -1};
    bool exhaustPipe = true;  // the stock pipe under the rear; false when an extra routes it elsewhere
};

// The opening parts on the body. Doors become nodes at once, each at its hinge; bonnet and boot
// lid go into the build (with their hinges), so extras can add to them.
std::vector<Node> Doors(const CarBuild& car);
void AddLids(CarBuild& car);

std::vector<Node> Lamps(const CarBuild& car);
std::vector<Node> Wheels(const CarBuild& car);
void AddTrim(CarBuild& car);  // bumpers, grille, exhaust pipe

// Family details (see CarDesign's Extra).
void AddExtras(CarBuild& car);

}  // namespace Meshgen
